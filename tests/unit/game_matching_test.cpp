/*
 * Checks how runs of three or more equal blocks in the front row are found, along one plane or
 * across the planes in one column, and what they score. Each test lays out a cube, calls the
 * checks, then reads the block flags and the zk_game counters. A check counts a run and marks its
 * blocks; the kill turns marks into dying. The counters are global and add up over calls, so a
 * test that checks twice expects running totals.
 */
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/rules.h"
#include "unit/cube_fixture.h"
#include "program_state.h"

namespace {

using flags = std::vector<int>;

// The front row is the last one, n - 1, so this walks the planes at column x and returns the field
// in plane order.
flags column_flags(current_cube &cube, int x, uint8_t zk_block::*field)
{
    flags v;
    for (int p = 0; p < cube.n(); p++)
        v.push_back(cube.at(x, p, cube.n() - 1).*field);
    return v;
}

}  // namespace

// Starts from the global records of a new process.
struct Matching : kx::fresh_state_test {};

TEST_F(Matching, TwoRunsOnAPlaneLineScoreInOrderAndDie)
{
    current_cube cube(7);
    cube.set_front(3, {1, 1, 1, 2, 2, 2, 2});
    // With a bonus of 33 only the order 3-then-4 keeps every share at 0
    // (the longer run first would lift the bonus to 35 for the second run).
    zk_game.bonus = 33;
    zk_plane_killcheck(cube.plane(3), 3);
    EXPECT_EQ(zk_game.destroyed, 7u);
    EXPECT_EQ(zk_game.combo, 5u);
    // 543 is 3 x 181 and 724 is 4 x 181: both runs pay the same per block.
    EXPECT_EQ(zk_game.score_pending, 543u + 724u);
    EXPECT_EQ(cube.front_flags(3, &zk_block::marked), flags(7, 1));
    zk_level_kill(cube.level);
    EXPECT_EQ(cube.front_flags(3, &zk_block::marked), flags(7, 0));
    EXPECT_EQ(cube.front_flags(3, &zk_block::dying), flags(7, 1));
    EXPECT_EQ(cube.front_flags(3, &zk_block::death_timer), flags(7, 0));
}

TEST_F(Matching, LinesThatHoldNoRun)
{
    // The plane line and the column line share cell (0, 0), which gets the same kind from both.
    // Five empty cells are equal neighbours too, yet must not count.
    for (auto kinds : {std::initializer_list<int>{1, 1, 0, 1, 1}, {2, 2, 0, 0, 0}, {0, 0, 0, 0, 0},
                       {1, 2, 1, 2, 1}, {3, 3, 4, 4, 5}}) {
        current_cube cube(5);
        cube.set_front(0, kinds);
        cube.set_front_column(0, kinds);
        zk_plane_killcheck(cube.plane(0), 0);
        zk_level_killcheck_col_all(cube.level);
        EXPECT_EQ(zk_game.destroyed, 0u);
        EXPECT_EQ(zk_game.score_pending, 0u);
        EXPECT_EQ(cube.front_flags(0, &zk_block::dying), flags(5, 0));
    }
}

TEST_F(Matching, PickedBlockBreaksPlaneAndColumnLinesDifferently)
{
    {
        current_cube cube(6);
        cube.set_front(2, {1, 1, 1, 1, 1, 1});
        zk_game.pick_col = 2;
        zk_game.pick_plane = 2;
        zk_plane_killcheck(cube.plane(2), 2);
        EXPECT_EQ(zk_game.destroyed, 0u) << "x = 3 is passed over, leaving a run of two";
    }
    {
        current_cube cube(6);
        cube.set_front_column(4, {1, 1, 1, 1, 1, 1});
        // The pick leaves planes 0-1, too short, and planes 3-5, a run of three; unlike in the
        // plane line, the cell after the pick is counted.
        zk_game.pick_col = 4;
        zk_game.pick_plane = 2;
        zk_level_killcheck_col(cube.level, 4);
        EXPECT_EQ(zk_game.destroyed, 3u);
        EXPECT_EQ(column_flags(cube, 4, &zk_block::marked), (flags{0, 0, 0, 1, 1, 1}));
    }
}

TEST_F(Matching, CrossingRunsScoreTwiceAndKillFiveBlocks)
{
    current_cube cube(5);
    cube.set_front(1, {0, 6, 6, 6, 0});
    cube.set_front_column(2, {0, 6, 6, 6, 0});
    // The runs share cell (2, 1). Each counts it, so destroyed is 3 + 3 = 6 while only 5 distinct
    // blocks die.
    zk_plane_killcheck(cube.plane(1), 1);
    zk_level_killcheck_col_all(cube.level);
    EXPECT_EQ(zk_game.destroyed, 6u);
    int dying = 0;
    for (int p = 0; p < 5; p++)
        for (int x = 0; x < 5; x++)
            dying += cube.at(x, p, 4).dying;
    EXPECT_EQ(dying, 5);
    EXPECT_EQ(cube.front_flags(1, &zk_block::marked), flags(5, 0)) << "no mark outlives the kill";
}

TEST_F(Matching, TurningPlaneBreaksColumnLines)
{
    current_cube cube(5);
    cube.set_front_column(1, {2, 2, 2, 2, 2});
    // The turning plane splits five equal blocks into 2 + 2, too few on either side; with plane 3
    // turning instead, planes 0-2 still make a run.
    cube.plane(2)->flags = ZK_PLANE_ROTATING;
    zk_level_killcheck_col_all(cube.level);
    EXPECT_EQ(zk_game.destroyed, 0u);

    cube.plane(2)->flags = 0;
    cube.plane(3)->flags = ZK_PLANE_ROTATING;
    zk_level_killcheck_col_all(cube.level);
    EXPECT_EQ(zk_game.destroyed, 3u);
    EXPECT_EQ(column_flags(cube, 1, &zk_block::dying), (flags{1, 1, 1, 0, 0}));
}

TEST_F(Matching, DyingBlocksAreNeverScoredAgain)
{
    current_cube cube(4);
    cube.set_front(0, {3, 3, 3, 3});
    zk_plane_killcheck(cube.plane(0), 0);
    zk_level_kill(cube.level);
    EXPECT_EQ(zk_game.destroyed, 4u) << "a whole line closes at its end and scores N";
    zk_plane_killcheck(cube.plane(0), 0);
    zk_level_killcheck_col_all(cube.level);
    EXPECT_EQ(zk_game.destroyed, 4u);
}

TEST_F(Matching, BadArgumentsDoNothing)
{
    current_cube cube(3);
    // With a real run in plane 0, a check that went ahead with plane index 4 would show up in
    // destroyed.
    cube.set_front(0, {1, 1, 1});
    zk_plane_killcheck(nullptr, 0);
    zk_plane_killcheck(cube.plane(0), 4);
    zk_level_killcheck_col(nullptr, 0);
    zk_level_killcheck_col(cube.level, -1);
    zk_level_killcheck_col(cube.level, 3);
    zk_level_killcheck_col_all(nullptr);
    zk_level_kill(nullptr);
    EXPECT_EQ(zk_game.destroyed, 0u);
}
