/*
 * Checks the cube's storage: creating and destroying levels and planes, reading and writing a
 * block by column, plane and row, and deciding which positions let the view through. The accessors
 * take (x, plane, row) and find the block in that plane's array from x and row. A level or plane
 * made directly by a test is destroyed by that test, while zk_level_setup leaves its level in
 * zk_game.level.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/game.h"
#include "game/level.h"
#include "unit/cube_fixture.h"
#include "program_state.h"

// Starts from the global records of a new process.
struct CubeModel : kx::fresh_state_test {};

TEST_F(CubeModel, CreationSetsSizeSelectorAndEmptyCells)
{
    struct expect { int n, sel; };
    // The selector starts at n / 2 rounded down: 4 gives 2 and 9 gives 4.
    for (expect e : {expect{1, 0}, expect{3, 1}, expect{4, 2}, expect{9, 4}}) {
        zk_level *level = create_zk_level(static_cast<uint8_t>(e.n));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->size, e.n);
        EXPECT_EQ(level->block_count, static_cast<uint32_t>(e.n * e.n * e.n));
        EXPECT_EQ(level->sel_plane, e.sel);
        EXPECT_EQ(level->sel_col, e.sel);
        EXPECT_EQ(level->busy, 0);
        EXPECT_EQ(level->sel_x, 0.0f);
        EXPECT_EQ(level->sel_z_target, 0.0f);
        for (int p = 0; p < e.n; p++) {
            const zk_plane *plane = level->planes[p];
            EXPECT_EQ(plane->level, level);
            EXPECT_EQ(plane->flags, 0);
            EXPECT_EQ(plane->rot_dir, 0);
            EXPECT_EQ(plane->angle, 0.0f);
            // A value-initialised block is all zero, so one memcmp covers its timers and marks as
            // well as its kind.
            static const zk_block empty{};
            for (int i = 0; i < e.n * e.n; i++)
                EXPECT_EQ(std::memcmp(&plane->blocks[i], &empty, sizeof empty), 0);
        }
        destroy_zk_level(level);
    }
}

TEST_F(CubeModel, NullsAreAcceptedEverywhere)
{
    destroy_zk_level(nullptr);
    clear_zk_level(nullptr);
    destroy_zk_plane(nullptr);
    clear_zk_plane(nullptr);
    zk_plane *orphan = create_zk_plane(3);
    ASSERT_NE(orphan, nullptr);
    orphan->flags = 5;
    clear_zk_plane(orphan);  // no owning level: the side is unknown, nothing is touched
    EXPECT_EQ(orphan->flags, 5);
    destroy_zk_plane(orphan);
    EXPECT_EQ(zk_get_tex(nullptr, 0, 0, 0), 0);
    zk_set_tex(nullptr, 0, 0, 0, 1);
}

TEST_F(CubeModel, AccessorsTreatPositionsOutsideTheCubeAsAbsent)
{
    current_cube cube(3);
    cube.fill_all(4);
    // Checking only the final index would not be enough: x = 3, row = 0 gives 3 + 0 * 3 = 3, which
    // is the real block at x = 0, row = 1.
    for (auto pos : {std::array<int, 3>{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {3, 0, 0}, {0, 3, 0},
                     {0, 0, 3}, {-100, 200, 1}}) {
        const int x = pos[0], p = pos[1], row = pos[2];
        EXPECT_EQ(zk_get_tex(cube.level, x, p, row), 0);
        EXPECT_EQ(zk_is_death(cube.level, x, p, row), 0);
        EXPECT_EQ(zk_is_fall(cube.level, x, p, row), 0);
        zk_set_tex(cube.level, x, p, row, 7);
    }
    for (int p = 0; p < 3; p++)
        EXPECT_EQ(cube.plane_text(p), "4 4 4 / 4 4 4 / 4 4 4") << "no write landed anywhere";
}

TEST_F(CubeModel, SetTexWritesOnlyTheLowByteOfTheKind)
{
    current_cube cube(3);
    zk_block &b = cube.at(1, 2, 0);
    // Six different values, so that a write to a neighbouring field shows. The results below are
    // sums of them: 2 + 3 = 5 for zk_is_death and 4 + 5 = 9 for zk_is_fall.
    b = zk_block{1, 2, 3, 4, 5, 6};
    zk_set_tex(cube.level, 1, 2, 0, 0x105);
    EXPECT_EQ(b.tex, 5);
    EXPECT_EQ(b.dying, 2);
    EXPECT_EQ(b.death_timer, 3);
    EXPECT_EQ(b.fall_dist, 4);
    EXPECT_EQ(b.fall_timer, 5);
    EXPECT_EQ(b.marked, 6);
    EXPECT_EQ(zk_get_tex(cube.level, 1, 2, 0), 5);
    EXPECT_EQ(zk_is_death(cube.level, 1, 2, 0), 5);
    EXPECT_EQ(zk_is_fall(cube.level, 1, 2, 0), 9);

    b.tex = 0;  // an empty cell is never dying or falling, whatever its other bytes say
    EXPECT_EQ(zk_is_death(cube.level, 1, 2, 0), 0);
    EXPECT_EQ(zk_is_fall(cube.level, 1, 2, 0), 0);
}

TEST_F(CubeModel, BlockIndexIsXPlusRowTimesSide)
{
    current_cube cube(4);
    // The index is 1 + 3 * 4 = 13; with x and row swapped it would be 3 + 1 * 4 = 7.
    zk_set_tex(cube.level, 1, 2, 3, 8);
    EXPECT_EQ(cube.plane(2)->blocks[1 + 3 * 4].tex, 8);
}

TEST_F(CubeModel, SeeThroughShellDyingTurningAndEmpty)
{
    current_cube cube(5);
    cube.fill_all(1);
    // Every position with a coordinate on the shell or beyond lets the view through.
    for (int a = -1; a <= 5; a++) {
        for (int b = 0; b < 5; b++) {
            // On a side of 5 the shell is 0 and 4, and -1 and 5 lie beyond it. c takes the place
            // of x, plane and row in turn, which leaves 1 to 3 as the inside.
            for (int c : {-1, 0, 4, 5}) {
                EXPECT_EQ(zk_block_seethru(cube.level, c, a, b), 1);
                EXPECT_EQ(zk_block_seethru(cube.level, a, c, b), 1);
                EXPECT_EQ(zk_block_seethru(cube.level, a, b, c), 1);
            }
        }
    }
    EXPECT_EQ(zk_block_seethru(cube.level, 2, 2, 2), 0);
    cube.at(2, 2, 2).tex = 0;
    EXPECT_EQ(zk_block_seethru(cube.level, 2, 2, 2), 1);
    cube.at(1, 1, 1).dying = 1;
    EXPECT_EQ(zk_block_seethru(cube.level, 1, 1, 1), 1);
    cube.plane(3)->rot_dir = -1;
    EXPECT_EQ(zk_block_seethru(cube.level, 2, 3, 2), 1);
    // Only the plane coordinate matters for turning: x = 3 and row = 3 in plane 1 stay opaque
    // while plane 3 turns.
    EXPECT_EQ(zk_block_seethru(cube.level, 3, 1, 3), 0);

    // Sides of 1 and 2 have no inside, as each coordinate is 0 or n - 1.
    for (int n : {1, 2}) {
        current_cube small(n);
        small.fill_all(1);
        for (int x = 0; x < n; x++)
            EXPECT_EQ(zk_block_seethru(small.level, x, x, x), 1);
    }
}

TEST_F(CubeModel, SetupReplacesTheCurrentLevel)
{
    ASSERT_EQ(zk_level_setup(3), 1);
    zk_level *first = zk_game.level;
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(zk_level_setup(4), 1);
    EXPECT_NE(zk_game.level, nullptr);
    EXPECT_EQ(zk_game.level->size, 4);
    // The level belongs to zk_game after setup, so free it and null the pointer, or a dangling one
    // would stay behind.
    destroy_zk_level(zk_game.level);
    zk_game.level = nullptr;
}
