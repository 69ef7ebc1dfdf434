#include "frontend/options_veil.h"

#include <allegro.h>
#include <alleggl.h>

#include <cstdlib>

#include "video/view.h"
#include "frontend/globals.h"
#include "frontend/gl2d.h"

float zk_veil_alpha(float slide)
{
    const int out = std::abs(static_cast<int>(slide));
    const float a = 1.0f - out / 640.0f;
    return a < 0.0f ? 0.0f : a;
}

void zk_options_veil()
{
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    const zk_gl_under_layer layer;
    zk_gl_rect_vgrad(mwk_view_left(), mwk_view_bottom(), mwk_view_right(), mwk_view_top(),
                     {0.3f, 0.0f, 0.0f, 0.0f},
                     {0.1f, 0.0f, 0.0f, zk_veil_alpha(menu_fx)});
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
}
