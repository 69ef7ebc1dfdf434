// The update side of the cube pass, run with no OpenGL context at all.
#include <gtest/gtest.h>

#include "video/frame_stats.h"
#include "world/draw.h"
#include "game/game.h"
#include "game/pass.h"
#include "world/particles.h"
#include "game/rules.h"
#include "unit/cube_fixture.h"
#include "program_state.h"

namespace {

// The null sight makes each call an update alone, with no viewpoint handed over for drawing;
// DyingBlocksVanishThenTheBlocksBehindFallAndChain confirms that such passes emit no triangles and
// no particles.
void passes(current_cube &cube, int count)
{
    for (int i = 0; i < count; i++)
        zk_level_step(cube.level, nullptr);
}

// Runs passes until one ends with nothing moving; returns how many ran.
int settle(current_cube &cube, int limit = 10000)
{
    // The count includes the closing pass in which nothing moved, so a cube already at rest gives
    // 1, not 0. Reaching the limit gives -1, which keeps a cube that stays busy from hanging the
    // test.
    for (int i = 1; i <= limit; i++) {
        zk_level_step(cube.level, nullptr);
        if (!cube.level->busy)
            return i;
    }
    return -1;
}

}  // namespace

// Starts from the global records of a new process.
struct CubePass : kx::fresh_state_test {};

// What a drawn pass without a step does to the cube: nothing.
TEST_F(CubePass, ALookWithoutAStepChangesNothing)
{
    current_cube cube(3);
    cube.fill_plane(0, {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    // A fall and a turn are both left pending, so a look that advanced either one would show in
    // the timer or the angle below.
    zk_plane_fall_update(cube.plane(0));
    zk_plane_start_rot_cw(cube.plane(1));
    zk_level_sight sight;
    for (int i = 0; i < 100; i++)
        zk_level_look(cube.level, &sight);
    EXPECT_EQ(cube.at(0, 0, 0).fall_timer, 0);
    EXPECT_EQ(cube.plane(1)->angle, 0.0f);
    EXPECT_EQ(cube.level->busy, 1);
    // A null level has to be tolerated with and without a sight; getting past these two calls is
    // the whole check.
    zk_level_step(nullptr, nullptr);
    zk_level_step(nullptr, &sight);
}

TEST_F(CubePass, QuarterTurnsTakeNinetyPasses)
{
    struct turn_case { void (*start)(zk_plane *); float last_angle; const char *after; };
    // The angle moves one degree per pass, clockwise being negative: 89 passes give -89 or 89. The
    // blocks keep their old cells until pass 90, which rearranges them and resets the angle.
    // Clockwise, the left column 1 4 7 read from the bottom becomes the top row 7 4 1.
    for (turn_case c : {turn_case{zk_plane_start_rot_cw, -89.0f, "7 4 1 / 8 5 2 / 1 6 3"},
                        turn_case{zk_plane_start_rot_ccw, 89.0f, "3 6 1 / 2 5 8 / 1 4 7"}}) {
        current_cube cube(3);
        cube.fill_plane(1, {{1, 2, 3}, {4, 5, 6}, {7, 8, 1}});
        c.start(cube.plane(1));
        passes(cube, 89);
        EXPECT_EQ(cube.plane(1)->angle, c.last_angle);
        EXPECT_EQ(cube.plane_text(1), "1 2 3 / 4 5 6 / 7 8 1");
        EXPECT_EQ(cube.level->busy, 1);
        passes(cube, 1);
        EXPECT_EQ(cube.plane(1)->angle, 0.0f);
        EXPECT_EQ(cube.plane(1)->rot_dir, 0);
        EXPECT_EQ(cube.plane_text(1), c.after);
        EXPECT_EQ(cube.level->busy, 1) << "the pass that ends the turn still moved";
        // The flags clear only in this further pass, the first that finds the plane at rest.
        passes(cube, 1);
        EXPECT_EQ(cube.level->busy, 0);
        EXPECT_EQ(cube.plane(1)->flags, 0);
    }
}

TEST_F(CubePass, TwoRowFallLandsInItsFiftyFirstPass)
{
    current_cube cube(3);
    cube.fill_plane(2, {{0, 0, 4}, {0, 0, 0}, {0, 0, 0}});
    zk_plane_fall_update(cube.plane(2));
    const float b = 3.0f;
    float wx, wy, z0;
    zk_sight_world(cube.level, zk_block_sight_at(cube.level, 2, 2, 0), 2, 1.0f, &wx, &wy, &z0);
    EXPECT_FLOAT_EQ(z0, -6.0f);
    for (int pass = 1; pass <= 50; pass++) {
        passes(cube, 1);
        float z;
        zk_sight_world(cube.level, zk_block_sight_at(cube.level, 2, 2, 0), 2, 1.0f, &wx, &wy, &z);
        ASSERT_EQ(zk_get_tex(cube.level, 2, 2, 0), 4) << pass;
        // One cell is 2 * b = 6 units, so two cells are 12 units over 50 passes: from -6, pass 25
        // is at 0 and pass 50 at 6. The texture stays in row 0 meanwhile; pass 51 moves it to row
        // 2.
        ASSERT_NEAR(z, z0 + pass * 2 * 2 * b / 50, 1e-5) << pass;
        ASSERT_EQ(cube.level->busy, 1);
    }
    passes(cube, 1);
    EXPECT_EQ(cube.plane_text(2), "0 0 0 / 0 0 0 / 0 0 4");
    EXPECT_EQ(cube.at(2, 2, 2).fall_dist, 0);
    EXPECT_EQ(cube.at(2, 2, 2).fall_timer, 0);
    EXPECT_EQ(settle(cube), 1);
}

TEST_F(CubePass, DyingBlocksVanishThenTheBlocksBehindFallAndChain)
{
    current_cube cube(3);
    cube.fill_plane(0, {{0, 0, 0}, {2, 2, 2}, {5, 5, 5}});
    zk_plane_killcheck(cube.plane(0), 0);
    zk_level_kill(cube.level);
    // Only the front row counts: the three 2s behind it match as well but are not destroyed yet.
    // The count rises when the run is marked, 51 passes before the blocks vanish.
    ASSERT_EQ(zk_game.destroyed, 3u);

    passes(cube, 50);
    EXPECT_EQ(cube.front_flags(0, &zk_block::tex), (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(cube.front_flags(0, &zk_block::death_timer), (std::vector<int>{50, 50, 50}));
    EXPECT_EQ(zk_frame.tris + zk_frame.dropped, 0u) << "an update pass draws nothing";
    EXPECT_EQ(zk_particlepool.next_slot, 0u) << "and throws no particles";

    passes(cube, 1);
    EXPECT_EQ(cube.plane_text(0), "0 0 0 / 2 2 2 / 0 0 0");
    EXPECT_EQ(cube.front_flags(0, &zk_block::dying), (std::vector<int>{0, 0, 0}));
    // The pass that removes the dying blocks also starts the fall behind them, so landing takes 50
    // more passes here rather than 51.
    EXPECT_EQ(cube.at(0, 0, 1).fall_dist, 1);
    EXPECT_EQ(cube.level->busy, 1);

    passes(cube, 50);
    EXPECT_EQ(cube.plane_text(0), "0 0 0 / 0 0 0 / 2 2 2");
    EXPECT_EQ(zk_game.destroyed, 3u);
    passes(cube, 1);  // the plane comes to rest: the new front row is a run
    EXPECT_EQ(zk_game.destroyed, 6u);
    EXPECT_EQ(cube.front_flags(0, &zk_block::dying), (std::vector<int>{1, 1, 1}));
    EXPECT_GT(zk_game.combo, 1u);
}

TEST_F(CubePass, BlockBehindAFallingColumnNeverOvertakesIt)
{
    current_cube cube(4);
    // Column 0 from the front: F at rest, A at rest, a gap, B falling into it.
    cube.fill_plane(0, {{3, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}, {1, 0, 0, 0}});
    zk_plane_fall_update(cube.plane(0));
    passes(cube, 30);
    ASSERT_EQ(cube.at(0, 0, 0).fall_timer, 30);
    // F is picked up and dropped elsewhere: A now has to fall as well.
    zk_set_tex(cube.level, 0, 0, 3, 0);
    // B is 30 passes into a one-row fall when its landing row changes from 1 to 2, because A now
    // leaves row 2 for row 3.
    zk_plane_fall_update(cube.plane(0));
    ASSERT_GT(settle(cube), 0);
    EXPECT_EQ(cube.plane_text(0), "0 0 0 0 / 0 0 0 0 / 3 0 0 0 / 2 0 0 0");
}

TEST_F(CubePass, BusyFollowsWhatMoved)
{
    current_cube cube(3);
    cube.fill_plane(1, {{1, 2, 3}, {4, 5, 6}, {7, 8, 1}});
    passes(cube, 1);
    EXPECT_EQ(cube.level->busy, 0);
    zk_plane_start_rot_ccw(cube.plane(1));
    EXPECT_EQ(cube.level->busy, 1) << "a started turn counts at once";
    EXPECT_EQ(settle(cube), 91) << "90 passes of turning, then one at rest";
    EXPECT_EQ(cube.plane_text(1), "3 6 1 / 2 5 8 / 1 4 7");
    cube.level->busy = 1;  // as the zoom-in sets it; an update pass recomputes it
    passes(cube, 1);
    EXPECT_EQ(cube.level->busy, 0);
}

TEST_F(CubePass, NoRunsAreCheckedWhileAPlaneMoves)
{
    current_cube cube(3);
    cube.fill_plane(0, {{0, 0, 0}, {6, 0, 0}, {0, 6, 6}});
    zk_plane_fall_update(cube.plane(0));
    // A one-row fall takes 51 passes, as the two-row fall does. The row of 6s is complete by then,
    // yet it is not counted until the next pass.
    passes(cube, 51);
    EXPECT_EQ(cube.front_flags(0, &zk_block::tex), (std::vector<int>{6, 6, 6}));
    EXPECT_EQ(zk_game.destroyed, 0u);
    passes(cube, 1);
    EXPECT_EQ(zk_game.destroyed, 3u) << "checked once, in the pass the plane comes to rest";
    // The dying blocks still lie in the front row, and another pass must not count them again.
    passes(cube, 1);
    EXPECT_EQ(zk_game.destroyed, 3u);
}
