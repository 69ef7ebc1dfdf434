#include <gtest/gtest.h>

#include <cmath>

#include "world/camera.h"
#include "program_state.h"

namespace {

constexpr float TURN = 6.283184f;
constexpr double PI = 3.141592653589793;

void set_home(float yaw_target, uint8_t smooth)
{
    vexil_cam = vexil_cam_record{};
    vexil_cam_set(0, 0, 0, static_cast<float>(-PI / 2), 0, 50.0f, smooth);
    vexil_cam.yaw_target = yaw_target;
}

}  // namespace

// Starts from the global records of a new process.
struct Camera : kx::fresh_state_test {};

TEST_F(Camera, SetJumpsAndLeavesTheRoll)
{
    vexil_cam.roll = 0.3f;
    vexil_cam.roll_target = 0.1f;
    vexil_cam_set(1, 2, 3, 0.5f, 0.25f, 40.0f, 15);
    EXPECT_EQ(vexil_cam.offset_x, 1.0f);
    EXPECT_EQ(vexil_cam.orbit_z, 3.0f);
    EXPECT_EQ(vexil_cam.yaw_target, 0.5f);
    EXPECT_EQ(vexil_cam.pitch, 0.25f);
    EXPECT_EQ(vexil_cam.dist_target, 40.0f);
    EXPECT_EQ(vexil_cam.smooth, 15.0f);
    EXPECT_EQ(vexil_cam.roll, 0.3f);
    EXPECT_EQ(vexil_cam.roll_target, 0.1f);
}

TEST_F(Camera, SmoothZeroJumpsToTheTargetsInOneUpdate)
{
    set_home(1.0f, 0);
    vexil_cam.pitch_target = 0.5f;
    vexil_cam.dist_target = 30.0f;
    vexil_cam_update();
    EXPECT_EQ(vexil_cam.smooth, 1.0f);
    // From 3 pi / 2 the short way to 1.0 crosses the seam; the yaw lands past
    // T and is wrapped by the next update.
    EXPECT_NEAR(vexil_cam.yaw - TURN, 1.0f, 1e-5);
    EXPECT_FLOAT_EQ(vexil_cam.pitch, 0.5f);
    EXPECT_FLOAT_EQ(vexil_cam.dist, 30.0f);
}

TEST_F(Camera, TurnsTheShortWayAcrossTheSeam)
{
    set_home(6.2f, 1);
    vexil_cam.yaw = 0.1f;
    vexil_cam.smooth = 2.0f;
    vexil_cam_update();
    // a = 6.1 > b = 0.183184: the yaw moves down through 0 by b / 2.
    EXPECT_NEAR(vexil_cam.yaw, 0.1f - 0.183184f / 2, 1e-5);
    EXPECT_LT(vexil_cam.roll, 0.0f);
    for (int i = 0; i < 40; i++)
        vexil_cam_update();
    EXPECT_NEAR(vexil_cam.yaw, 6.2f, 1e-4) << "approached from above, never the long way";
}

TEST_F(Camera, NegativeTargetsAreWrappedFirst)
{
    set_home(static_cast<float>(-PI / 4), 15);
    vexil_cam_update();
    EXPECT_NEAR(vexil_cam.yaw_target, TURN - PI / 4, 1e-5);
    // Home 3 pi / 2 (wrapped from -pi / 2) to 7 pi / 4: 0.785 radian, a
    // fifteenth of it per update, and a tenth of that as bank.
    EXPECT_NEAR(vexil_cam.yaw - (TURN - PI / 2), 0.0523, 1e-3);
    // The bank of 0.00523 then eases a fifteenth of the way back to 0.
    EXPECT_NEAR(vexil_cam.roll, 0.00523 * 14 / 15, 1e-5);
}

TEST_F(Camera, EqualValuesAreLeftExactly)
{
    set_home(0.0f, 15);
    vexil_cam.yaw = vexil_cam.yaw_target = 1.25f;
    vexil_cam.pitch = vexil_cam.pitch_target = 0.3f;
    vexil_cam_update();
    EXPECT_EQ(vexil_cam.yaw, 1.25f);
    EXPECT_EQ(vexil_cam.pitch, 0.3f);
    EXPECT_EQ(vexil_cam.dist, 50.0f);
}

TEST_F(Camera, PassingThePoleSwingsBack)
{
    set_home(0.0f, 1);
    vexil_cam.yaw = vexil_cam.yaw_target = 1.0f;
    vexil_cam.pitch_target = 1.6f;
    vexil_cam_update();
    EXPECT_FLOAT_EQ(vexil_cam.pitch, 1.6f);
    EXPECT_FLOAT_EQ(vexil_cam.pitch_target, 0.2f);
    EXPECT_NEAR(vexil_cam.yaw_target, 1.0 + PI, 1e-5);

    vexil_cam.pitch_target = -1.6f;
    vexil_cam_update();
    EXPECT_FLOAT_EQ(vexil_cam.pitch_target, -0.2f);
}

TEST_F(Camera, OrbitPutsTheEyeAtTheDistance)
{
    set_home(static_cast<float>(-PI / 2), 15);
    vexil_cam_update();
    // Home: the translation moves the world away from an eye on the +z side.
    EXPECT_NEAR(vexil_cam.offset_x, 0.0, 1e-3);
    EXPECT_NEAR(vexil_cam.offset_y, 0.0, 1e-6);
    EXPECT_NEAR(vexil_cam.offset_z, -50.0, 1e-3);
    EXPECT_EQ(vexil_cam.offset_z, vexil_cam.orbit_z);
}

TEST_F(Camera, BrokenAnglesDoNotHang)
{
    set_home(1e30f, 15);
    vexil_cam.yaw = INFINITY;
    vexil_cam_update();
    EXPECT_GE(vexil_cam.yaw_target, 0.0f);
    EXPECT_LT(vexil_cam.yaw_target, TURN);
}
