// The camera as the frame start applies it to the modelview matrix.
#include <GL/gl.h>

#include "game/camera.h"

void vexil_cam_apply()
{
    constexpr float PI = 3.14159265358979f;
    glRotatef(vexil_cam.roll / PI * 180.0f, 0.0f, 0.0f, 0.2f);
    glRotatef(vexil_cam.pitch / PI * 180.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(vexil_cam.yaw / PI * 180.0f + 90.0f, 0.0f, 1.0f, 0.0f);
    glTranslatef(vexil_cam.offset_x, vexil_cam.offset_y, vexil_cam.offset_z);
}
