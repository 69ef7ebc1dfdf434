// The orbit camera: eased yaw, pitch, roll and distance around the origin.
#include "world/camera.h"

#include <cmath>

vexil_cam_record vexil_cam;

namespace {

// A turn is a little less than two pi; every wrap uses it.
constexpr float TURN = 6.283184f;
constexpr double PI = 3.141592653589793;
constexpr double POLE = 1.4959965017094252;

float wrapped(float angle)
{
    // Far-off or broken values are brought near first so the loops end.
    if (!std::isfinite(angle))
        return 0.0f;
    if (std::fabs(angle) > 64.0f * TURN)
        angle = std::fmod(angle, TURN);
    while (angle < 0.0f)
        angle += TURN;
    while (angle >= TURN)
        angle -= TURN;
    return angle;
}

void ease(float &value, float target, float s)
{
    if (value != target)
        value += (target - value) / s;
}

// Moves the yaw the short way round toward its target; the bank follows a
// tenth of each step.
void turn_yaw(vexil_cam_record &c, float s)
{
    const float a = std::fabs(c.yaw - c.yaw_target);
    const float b = std::fabs(TURN - a);
    if (a > b) {
        if (c.yaw > c.yaw_target) {
            c.yaw += b / s;
            c.roll += b / (s / 0.1f);
        }
        if (c.yaw_target > c.yaw) {
            c.yaw -= b / s;
            c.roll -= b / (s / 0.1f);
        }
    }
    if (a < b) {
        if (c.yaw > c.yaw_target) {
            c.yaw -= a / s;
            c.roll -= a / (s / 0.1f);
        }
        if (c.yaw_target > c.yaw) {
            c.yaw += a / s;
            c.roll += a / (s / 0.1f);
        }
    }
}

}  // namespace

void vexil_cam_set(float x, float y, float z, float yaw, float pitch, float dist, uint8_t smooth)
{
    vexil_cam.offset_x = vexil_cam.orbit_x = x;
    vexil_cam.offset_y = vexil_cam.orbit_y = y;
    vexil_cam.offset_z = vexil_cam.orbit_z = z;
    vexil_cam.yaw = vexil_cam.yaw_target = yaw;
    vexil_cam.pitch = vexil_cam.pitch_target = pitch;
    vexil_cam.dist = vexil_cam.dist_target = dist;
    vexil_cam.smooth = smooth;
}

void vexil_cam_update()
{
    vexil_cam_record &c = vexil_cam;
    if (c.smooth < 1.0f)
        c.smooth = 1.0f;
    const float s = c.smooth;
    c.yaw_target = wrapped(c.yaw_target);
    c.yaw = wrapped(c.yaw);
    turn_yaw(c, s);
    ease(c.pitch, c.pitch_target, s);
    ease(c.roll, c.roll_target, s);
    ease(c.dist, c.dist_target, s);

    c.orbit_x = std::cos(c.yaw) * c.dist * std::cos(c.pitch);
    c.orbit_z = std::sin(c.yaw) * c.dist * std::cos(c.pitch);
    c.orbit_y = -std::sin(c.pitch) * c.dist;

    // Past a pole the camera swings back over it to the other side.
    if (c.pitch > POLE) {
        c.pitch_target = 0.2f;
        c.yaw_target = static_cast<float>(c.yaw_target + PI);
    } else if (c.pitch < -POLE) {
        c.pitch_target = -0.2f;
        c.yaw_target = static_cast<float>(c.yaw_target + PI);
    }
    c.offset_x = c.orbit_x;
    c.offset_y = c.orbit_y;
    c.offset_z = c.orbit_z;
}
