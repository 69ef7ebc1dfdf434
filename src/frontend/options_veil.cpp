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

namespace {

// A premultiplied colour under a black of opacity `darker`: black over c
// leaves c scaled by what the black lets through, and lets through that share
// of what c let through. Both stay linear from the bottom to the top, so the
// composed quad shades exactly as the two did.
zk_rgba under_black(zk_rgba c, float darker)
{
    const float through = 1.0f - darker;
    return {c.r * through, c.g * through, c.b * through, 1.0f - (1.0f - c.a) * through};
}

}  // namespace

void zk_options_veil(float darker)
{
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    const zk_gl_under_layer layer;
    const zk_rgba bottom{0.3f, 0.0f, 0.0f, 0.0f}, top{0.1f, 0.0f, 0.0f, zk_veil_alpha(menu_fx)};
    zk_gl_rect_vgrad(mwk_view_left(), mwk_view_bottom(), mwk_view_right(), mwk_view_top(),
                     under_black(bottom, darker), under_black(top, darker));
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
}
