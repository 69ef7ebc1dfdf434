// The cube drawn into a real AllegroGL window: culling counts, the camera's
// yaw, the selector's depth, particles, and the picture itself.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>
#include <GL/glu.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/settings.h"
#include "engine/system.h"
#include "engine/util.h"
#include "video/frame_stats.h"
#include "world/camera.h"
#include "world/draw.h"
#include "game/game.h"
#include "world/particles.h"
#include "game/rules.h"
#include "world/texturepool.h"
#include "gl/test_window.h"
#include "unit/cube_fixture.h"

namespace {

// One colour per block kind 1..8 (slots 0..7) and grey caps (slot 8).
const std::array<std::array<uint8_t, 3>, 9> SLOT_COLOURS = {{
    {255, 255, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 0},
    {0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {40, 40, 40}, {128, 128, 128},
}};

class CubeDrawing : public ::testing::Test {
protected:
    mwk_settings settings{};

    void SetUp() override
    {
        ASSERT_TRUE(test_window_open(640, 480)) << "needs the X display: " << allegro_error;
        mwk_system.settings = &settings;
        test_window_slot_textures(SLOT_COLOURS);
        zk_particles_clear();
        zk_game.play_state = STATE_LEVEL_START;
        vexil_cam = vexil_cam_record{};
    }

    void TearDown() override { mwk_system.settings = nullptr; }

    // The camera at its home position in front of a cube of size n, as the
    // level start puts it.
    static void home_camera(int n)
    {
        vexil_cam_set(0, 0, 0, static_cast<float>(-M_PI / 2), 0, 2 * mwk_length(3 * n, 3 * n), 15);
        vexil_cam_update();
    }

    static void frame_start()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        vexil_cam_apply();
        zk_frame.tris = 0;
        zk_frame.dropped = 0;
    }
};

TEST_F(CubeDrawing, CullingCountsFollowNeighboursYawAndSpread)
{
    current_cube cube(3);
    cube.fill_all(1);
    home_camera(3);
    struct count_case { float yaw, scale; uint32_t tris, dropped; };
    // At home only the centre line's sides show: 94 of the 162 faces (worked
    // by hand); swung left, the nine left-column blocks add their left faces;
    // spread, all six faces of all 27 blocks.
    for (count_case c : {count_case{4.712389f, 1.0f, 188, 136}, count_case{5.0f, 1.0f, 206, 118},
                         count_case{4.712389f, 1.2f, 324, 0}}) {
        vexil_cam.yaw = c.yaw;
        frame_start();
        zk_level_draw_standing(cube.level, c.scale);
        EXPECT_EQ(zk_frame.tris, c.tris) << c.yaw << " " << c.scale;
        EXPECT_EQ(zk_frame.dropped, c.dropped) << c.yaw << " " << c.scale;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(CubeDrawing, CentreOfAFullFiveCubeDrawsNothing)
{
    current_cube cube(5);
    cube.fill_all(2);
    home_camera(5);
    frame_start();
    zk_level_draw_standing(cube.level, 1.0f);
    const uint32_t full = zk_frame.tris;
    cube.at(2, 2, 2).tex = 0;  // emptying a hidden cell ...
    frame_start();
    zk_level_draw_standing(cube.level, 1.0f);
    // ... drops its own twelve triangles from the count and shows its six
    // neighbours' faces toward it, of which the back one's is a front face.
    EXPECT_EQ(zk_frame.tris + zk_frame.dropped, 12u * 124);
    EXPECT_EQ(zk_frame.tris, full + 2 * 5);
}

TEST_F(CubeDrawing, DrawOnlyPassMovesNothing)
{
    current_cube cube(3);
    cube.fill_plane(0, {{3, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    zk_plane_fall_update(cube.plane(0));
    zk_plane_start_rot_cw(cube.plane(2));
    cube.level->busy = 0;
    home_camera(3);
    for (int i = 0; i < 60; i++) {
        frame_start();
        zk_level_draw_standing(cube.level, 1.0f);
    }
    EXPECT_EQ(cube.at(0, 0, 0).fall_timer, 0);
    EXPECT_EQ(cube.plane(2)->angle, 0.0f);
    EXPECT_EQ(cube.level->busy, 0);
}

TEST_F(CubeDrawing, DyingBlockThrowsParticlesInItsLastFrames)
{
    current_cube cube(3);
    cube.at(1, 1, 2) = zk_block{4, 1, 47, 0, 0, 0};
    home_camera(3);
    frame_start();
    zk_level_draw_standing(cube.level, 1.0f);
    EXPECT_EQ(zk_particlepool.next_slot, 0u);
    cube.at(1, 1, 2).death_timer = 48;
    zk_level_draw_standing(cube.level, 1.0f);
    EXPECT_EQ(zk_particlepool.next_slot, 2u) << "3 x detail + 2 sparks at detail 0";
    settings.detail = 1;
    cube.at(1, 1, 2).death_timer = 50;
    zk_level_draw_standing(cube.level, 1.0f);
    EXPECT_EQ(zk_particlepool.next_slot, 2u + 5 + 1) << "and one ring at 50";
    EXPECT_EQ(zk_particlepool.particles[7].kind, 1);

    // The next drawn pass draws the eight live particles too.
    const uint32_t before = zk_frame.tris;
    zk_particles_draw();
    EXPECT_EQ(zk_frame.tris, before + 16);
    zk_particles_clear();
    zk_particles_draw();
    EXPECT_EQ(zk_frame.tris, before + 16);
    zk_particle_draw(1000);
}

TEST_F(CubeDrawing, SelectorDepthFollowsPickAndTurn)
{
    current_cube cube(3);
    cube.fill_all(1);
    cube.level->sel_col = 0;
    cube.level->sel_plane = 0;
    zk_game.play_state = STATE_PLAY;
    struct depth_case { int pick_col, pick_plane; int8_t flags; float angle, z; };
    const depth_case cases[] = {
        {-1, -1, 0, 0.0f, 9.0f},
        {0, 0, 0, 0.0f, 15.0f},
        {0, 1, 0, 0.0f, 9.0f},
        {-1, -1, ZK_PLANE_ROTATING, -45.0f, 24.0f},
        {-1, -1, ZK_PLANE_ROTATING, -44.6f, 9.0f + 44 / 3.0f},
        {-1, -1, ZK_PLANE_ROTATING, -90.0f, 9.0f},
        {-1, -1, ZK_PLANE_ROTATING, 0.0f, 9.0f},
        {-1, -1, 0, -45.0f, 9.0f},
    };
    for (const depth_case &c : cases) {
        zk_game.pick_col = static_cast<int8_t>(c.pick_col);
        zk_game.pick_plane = static_cast<int8_t>(c.pick_plane);
        cube.plane(0)->flags = c.flags;
        cube.plane(0)->angle = c.angle;
        zk_level_draw_selector(cube.level, 1.0f);
        EXPECT_FLOAT_EQ(cube.level->sel_z_target, c.z) << c.angle;
    }
    for (int detail : {0, 1}) {
        settings.detail = detail;
        zk_frame.tris = 0;
        zk_level_draw_selector(cube.level, 1.0f);
        EXPECT_EQ(zk_frame.tris, detail ? 12u : 2u);
    }
    zk_level_draw_selector(nullptr, 1.0f);
}

TEST_F(CubeDrawing, SelectorIsDrawnOnlyInPlay)
{
    current_cube cube(3);
    cube.at(1, 1, 2).tex = 1;
    home_camera(3);
    frame_start();
    zk_level_draw_standing(cube.level, 1.0f);
    const uint32_t without = zk_frame.tris;
    zk_game.play_state = STATE_PLAY;
    frame_start();
    zk_level_draw_standing(cube.level, 1.0f);
    EXPECT_EQ(zk_frame.tris, without + 2);
}

TEST_F(CubeDrawing, FrameShowsEachFrontBlockInItsColour)
{
    current_cube cube(3);
    cube.fill_all(8);
    // The front face, plane 0 on top, x = 0 on the left as the camera sees it.
    cube.set_front(0, {1, 2, 3});
    cube.set_front(1, {4, 5, 6});
    cube.set_front(2, {7, 1, 2});
    home_camera(3);
    frame_start();
    zk_level_draw_standing(cube.level, 1.0f);
    glFinish();

    GLdouble model[16], proj[16];
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, view);
    glReadBuffer(GL_BACK);
    for (int p = 0; p < 3; p++) {
        for (int x = 0; x < 3; x++) {
            // Centre of the front face of block (x, p, 2): columns 6 apart
            // from -6, planes from +6 down, the front face at z = 9.
            GLdouble sx, sy, sz;
            ASSERT_TRUE(gluProject(6.0 * (x - 1), 6.0 * (1 - p), 9.0, model, proj, view, &sx, &sy,
                                   &sz));
            uint8_t rgb[3];
            glReadPixels(static_cast<GLint>(sx), static_cast<GLint>(sy), 1, 1, GL_RGB,
                         GL_UNSIGNED_BYTE, rgb);
            const auto &want = SLOT_COLOURS[zk_get_tex(cube.level, x, p, 2) - 1];
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(rgb[c], want[c], 3) << "block " << x << "," << p << " channel " << c;
        }
    }
    // The screen's left half shows column 0 and its upper half plane 0.
    GLdouble sx, sy, sz;
    gluProject(-6.0, 6.0, 9.0, model, proj, view, &sx, &sy, &sz);
    EXPECT_LT(sx, view[2] / 2.0);
    EXPECT_GT(sy, view[3] / 2.0);
    // Outside the cube the clear colour stays.
    uint8_t corner[3];
    glReadPixels(2, 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, corner);
    EXPECT_NEAR(corner[0], 131, 2);
    EXPECT_NEAR(corner[1], 146, 2);
    EXPECT_NEAR(corner[2], 154, 2);
}

}  // namespace
