#include "video/view.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

mwk_view_record mwk_view = {640, 480, 320.0f, 240.0f, 1.0f};

namespace {

constexpr double PI = 3.14159265358979323846;
// The 3D view of the 4:3 screen space: its vertical field of view (degrees)
// and aspect, as every 4:3 window has always drawn it.
constexpr double FOV_4_3 = 70.0;
constexpr double ASPECT_4_3 = 1.3333;

}  // namespace

mwk_view_record mwk_view_of(int width, int height)
{
    mwk_view_record v{width, height, 320.0f, 240.0f, width / 640.0f};
    const long wide = 3L * width, high = 4L * height;
    if (wide > high) {
        v.half_w = static_cast<float>(240.0 * width / height);
        v.scale = height / 480.0f;
    } else if (wide < high) {
        v.half_h = static_cast<float>(320.0 * height / width);
    }
    return v;
}

void mwk_view_set(int width, int height)
{
    mwk_view = mwk_view_of(width > 0 ? width : 1, height > 0 ? height : 1);
    glViewport(0, 0, mwk_view.width, mwk_view.height);
}

void mwk_view_ortho()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-mwk_view.half_w, mwk_view.half_w, -mwk_view.half_h, mwk_view.half_h, 1.0, 600.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void mwk_view_perspective()
{
    // The middle 4:3 part keeps the 4:3 view: the field of view grows with
    // the visible height and the aspect with the visible width. A 4:3 window
    // takes the constants as they are.
    const double tall = mwk_view.half_h / 240.0, wide = mwk_view.half_w / 320.0;
    const double fov = tall == 1.0 ? FOV_4_3
                                   : 2.0 * std::atan(std::tan(FOV_4_3 * PI / 360.0) * tall) * 180.0 / PI;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fov, ASPECT_4_3 * wide / tall, 1.0, 600.0);
    glMatrixMode(GL_MODELVIEW);
}

float mwk_view_snap_x(float x)
{
    const float s = mwk_view.scale, h = mwk_view.half_w;
    return std::round((x + h) * s) / s - h;
}

float mwk_view_snap_y(float y)
{
    const float s = mwk_view.scale, h = mwk_view.half_h;
    return std::round((y + h) * s) / s - h;
}
