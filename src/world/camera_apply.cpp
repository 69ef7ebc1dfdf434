// The camera as the frame start applies it to the modelview matrix: the one
// camera transform of the game, its tools and its tests.
#include <GL/gl.h>

#include "world/camera.h"

namespace {
constexpr float RAD_TO_DEG = 180.0f / 3.141592653589793f;
}

void vexil_cam_apply()
{
    glRotatef(vexil_cam.roll * RAD_TO_DEG, 0.0f, 0.0f, 0.2f);
    glRotatef(vexil_cam.pitch * RAD_TO_DEG, 1.0f, 0.0f, 0.0f);
    glRotatef(vexil_cam.yaw * RAD_TO_DEG + 90.0f, 0.0f, 1.0f, 0.0f);
    glTranslatef(vexil_cam.offset_x, vexil_cam.offset_y, vexil_cam.offset_z);
}
