// The title: a 512 by 128 picture that fades in from grey to white.
#include <allegro.h>
#include <alleggl.h>

#include "frontend/globals.h"
#include "frontend/gl2d.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "video/frame_stats.h"
#include "world/texturepool.h"

zk_picture zk_title_picture()
{
    // Brightness grows with bonus_fx: 125 gives 0.5, a mid grey, and 250 gives 1.0, white. OpenGL
    // clamps larger values when it draws.
    const float b = 0.004f * bonus_fx;
    return {-256.0f, -64.0f, 256.0f, 64.0f, b, b, b};
}

void zk_title()
{
    zk_gl_ortho();
    const zk_gl_under_layer layer;
    glEnable(GL_TEXTURE_2D);
    zk_gl_bind(ZK_TEX_TITLE);
    const zk_picture pic = zk_title_picture();
    glColor3f(pic.r, pic.g, pic.b);
    static const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    zk_gl_tex_rect(pic.x0, pic.y0, pic.x1, pic.y1, st);
    // The rectangle counts as two triangles in the frame's statistics.
    zk_frame.tris += 2;
}
