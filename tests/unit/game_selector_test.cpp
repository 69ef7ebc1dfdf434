// The selector's targets and glide (no drawing: the depth target is the
// draw routine's, tested under the display).
#include <gtest/gtest.h>

#include "world/draw.h"
#include "game/game.h"
#include "unit/cube_fixture.h"
#include "program_state.h"

// Starts from the global records of a new process.
struct Selector : kx::fresh_state_test {};

TEST_F(Selector, TargetsLineUpWithTheBlockCentres)
{
    current_cube cube(3);
    cube.level->sel_col = 0;
    cube.level->sel_plane = 0;
    zk_level_update_selector(cube.level, 1.0f);
    EXPECT_FLOAT_EQ(cube.level->sel_x_target, -6.0f);
    EXPECT_FLOAT_EQ(cube.level->sel_y_target, 6.0f);
    EXPECT_FLOAT_EQ(cube.level->sel_x, -6.0f / 5);
    EXPECT_FLOAT_EQ(cube.level->sel_y, 6.0f / 5);

    cube.level->sel_col = 2;
    cube.level->sel_plane = 1;
    zk_level_update_selector(cube.level, 2.0f);
    EXPECT_FLOAT_EQ(cube.level->sel_x_target, 12.0f);
    EXPECT_FLOAT_EQ(cube.level->sel_y_target, 0.0f);
}

TEST_F(Selector, GlidesAFifthOfTheWayAndStopsAtTheTarget)
{
    current_cube cube(3);
    cube.level->sel_z_target = 10.0f;
    zk_level_update_selector(cube.level, 1.0f);
    EXPECT_FLOAT_EQ(cube.level->sel_z, 2.0f);
    zk_level_update_selector(cube.level, 1.0f);
    EXPECT_FLOAT_EQ(cube.level->sel_z, 3.6f);
    cube.level->sel_z = 10.0f;
    zk_level_update_selector(cube.level, 1.0f);
    EXPECT_EQ(cube.level->sel_z, 10.0f);
}
