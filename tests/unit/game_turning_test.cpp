/*
 * Exercises quarter turns of a plane and the falls that follow. Starting a turn only succeeds on
 * an idle plane and costs combo and bonus; the turn itself moves the block kinds and then computes
 * how far each block has to fall. Falling or turning is recorded in the plane's flags and in the
 * level's busy value, so the tests check both. Rows run from the back, row 0, to the front, and
 * blocks fall towards the front.
 */
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/rules.h"
#include "unit/cube_fixture.h"
#include "program_state.h"

namespace {

void fill_123(current_cube &cube, int p)
{
    // With no empty cell in the plane, turning it leaves nothing to fall.
    cube.fill_plane(p, {{1, 2, 3}, {4, 5, 6}, {7, 8, 1}});
}

}  // namespace

// Starts from the global records of a new process.
struct Turning : kx::fresh_state_test {};

TEST_F(Turning, QuarterTurnTables)
{
    current_cube cube(3);
    fill_123(cube, 0);
    zk_plane_rot_cw(cube.plane(0));
    // Clockwise, the left column read from front to back becomes the back row: 7 4 1.
    EXPECT_EQ(cube.plane_text(0), "7 4 1 / 8 5 2 / 1 6 3");

    fill_123(cube, 1);
    zk_plane_rot_ccw(cube.plane(1));
    EXPECT_EQ(cube.plane_text(1), "3 6 1 / 2 5 8 / 1 4 7");
}

TEST_F(Turning, FourTurnsRestoreAndOppositeTurnsCancel)
{
    current_cube cube(4);
    cube.fill_plane(2, {{1, 2, 3, 4}, {5, 6, 7, 8}, {8, 7, 6, 5}, {4, 3, 2, 1}});
    const std::string start = cube.plane_text(2);
    for (int i = 0; i < 4; i++)
        zk_plane_rot_cw(cube.plane(2));
    EXPECT_EQ(cube.plane_text(2), start);
    zk_plane_rot_cw(cube.plane(2));
    // Without this check, turns that did nothing would pass the comparisons around it.
    EXPECT_NE(cube.plane_text(2), start);
    zk_plane_rot_ccw(cube.plane(2));
    EXPECT_EQ(cube.plane_text(2), start);
}

TEST_F(Turning, TurnMovesOnlyKindsAndComputesFalls)
{
    current_cube cube(3);
    // One block in the back-left corner: clockwise it goes to the back-right,
    // then has two rows to fall. Only its kind moves; other bytes stay put.
    cube.fill_plane(0, {{5, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    // Marks the cell the block is about to leave; the mark must not travel to column 2 with the
    // kind.
    cube.at(0, 0, 0).marked = 1;
    zk_plane_rot_cw(cube.plane(0));
    EXPECT_EQ(cube.plane_text(0), "0 0 5 / 0 0 0 / 0 0 0");
    EXPECT_EQ(cube.at(0, 0, 0).marked, 1);
    EXPECT_EQ(cube.at(2, 0, 0).marked, 0);
    EXPECT_EQ(cube.at(2, 0, 0).fall_dist, 2);
    EXPECT_TRUE(cube.plane(0)->flags & ZK_PLANE_FALLING);
    EXPECT_EQ(cube.level->busy, 1);
}

TEST_F(Turning, StartingATurnHalvesComboAndBonus)
{
    current_cube cube(3);
    zk_game.combo = 7;
    zk_game.bonus = 5;
    zk_plane_start_rot_cw(cube.plane(1));
    // Halving drops the remainder: 7 becomes 3 and 5 becomes 2.
    EXPECT_EQ(zk_game.combo, 3u);
    EXPECT_EQ(zk_game.bonus, 2u);
    EXPECT_EQ(cube.plane(1)->rot_dir, -1);
    EXPECT_EQ(cube.plane(1)->angle, 0.0f);
    EXPECT_TRUE(cube.plane(1)->flags & ZK_PLANE_ROTATING);
    EXPECT_EQ(cube.level->busy, 1);

    // Plane 1 is still turning and the level is busy, yet another plane may start.
    zk_plane_start_rot_ccw(cube.plane(2));
    EXPECT_EQ(cube.plane(2)->rot_dir, 1);
}

TEST_F(Turning, ABusyPlaneDoesNotStartATurn)
{
    current_cube cube(3);
    zk_game.combo = 7;
    zk_game.bonus = 5;
    for (int8_t flag : {ZK_PLANE_FALLING, ZK_PLANE_ROTATING, ZK_PLANE_DYING}) {
        // Each flag alone must block the start. It is written directly, without raising busy, so a
        // busy of 0 afterwards shows that the refused start left the level alone.
        cube.plane(0)->flags = flag;
        zk_plane_start_rot_ccw(cube.plane(0));
        EXPECT_EQ(cube.plane(0)->rot_dir, 0);
        EXPECT_EQ(cube.level->busy, 0);
        EXPECT_EQ(zk_game.combo, 7u);
        EXPECT_EQ(zk_game.bonus, 5u);
    }
    zk_plane_start_rot_cw(nullptr);
}

TEST_F(Turning, FallsCountTheEmptyCellsInFront)
{
    current_cube cube(4);
    // Column 0 from the front: empty, A, empty, B.
    cube.fill_plane(1, {{2, 1, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}});
    // The distance counts every empty cell nearer the front, not just the adjacent gap. B in row 0
    // has gaps in rows 1 and 3, so it falls 2 to row 2, while A falls 1 from row 2 to row 3.
    zk_plane_fall_update(cube.plane(1));
    EXPECT_EQ(cube.at(0, 1, 2).fall_dist, 1);  // A
    EXPECT_EQ(cube.at(0, 1, 0).fall_dist, 2);  // B
    EXPECT_EQ(cube.at(0, 1, 1).fall_dist, 0) << "empty cells are not written";
    for (int row = 0; row < 4; row++)
        EXPECT_EQ(cube.at(1, 1, row).fall_dist, 0);
    EXPECT_TRUE(cube.plane(1)->flags & ZK_PLANE_FALLING);
}

TEST_F(Turning, EmptyCellsBehindTheBlocksCauseNoFall)
{
    current_cube cube(3);
    cube.fill_plane(0, {{0, 0, 0}, {0, 3, 0}, {1, 3, 2}});
    zk_plane_fall_update(cube.plane(0));
    // No block has a gap in front of it, so neither the plane nor the level may be reported as
    // busy.
    EXPECT_EQ(cube.plane(0)->flags, 0);
    EXPECT_EQ(cube.level->busy, 0);
    zk_plane_fall_update(nullptr);
    zk_level_fall_update(nullptr);
}

TEST_F(Turning, LevelFallUpdateCoversEveryPlane)
{
    current_cube cube(3);
    cube.fill_plane(0, {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    cube.fill_plane(2, {{0, 0, 2}, {0, 0, 0}, {0, 0, 0}});
    zk_level_fall_update(cube.level);
    EXPECT_EQ(cube.at(0, 0, 0).fall_dist, 2);
    EXPECT_EQ(cube.at(2, 2, 0).fall_dist, 2);
    EXPECT_EQ(cube.plane(1)->flags, 0);
}

TEST_F(Turning, AFilledWayLeavesNoTimerRunning)
{
    current_cube cube(3);
    cube.fill_plane(0, {{0, 0, 0}, {4, 0, 0}, {0, 0, 0}});
    zk_plane_fall_update(cube.plane(0));
    // Puts the block in the middle of its one-row fall. Once the front cell is filled the distance
    // is 0 again, and a timer left over from the old fall must not keep the block counted as
    // falling.
    cube.at(0, 0, 1).fall_timer = 30;
    zk_set_tex(cube.level, 0, 0, 2, 6);  // a block is dropped into the front cell
    zk_plane_fall_update(cube.plane(0));
    EXPECT_EQ(zk_is_fall(cube.level, 0, 0, 1), 0);
}
