/*
 * Draws the flat quads of the overlays in OpenGL immediate mode, binds pool textures and switches
 * the depth test off for the lowest layers.
 */
#include "frontend/gl2d.h"

#include <allegro.h>
#include <alleggl.h>
#include "video/view.h"
#include "world/texturepool.h"

void zk_gl_ortho() { mwk_view_ortho(); }

void zk_gl_perspective() { mwk_view_perspective(); }

void zk_gl_rect(float x0, float y0, float x1, float y1, zk_rgba c)
{
    zk_gl_rect_vgrad(x0, y0, x1, y1, c, c);
}

// The top colour is set once for both upper corners, as GL keeps the current colour; the bottom
// colour is still current on return.
void zk_gl_rect_vgrad(float x0, float y0, float x1, float y1, zk_rgba bottom, zk_rgba top)
{
    glBegin(GL_QUADS);
    glColor4f(bottom.r, bottom.g, bottom.b, bottom.a);
    glVertex3f(x0, y0, ZK_QUAD_Z);
    glColor4f(top.r, top.g, top.b, top.a);
    glVertex3f(x0, y1, ZK_QUAD_Z);
    glVertex3f(x1, y1, ZK_QUAD_Z);
    glColor4f(bottom.r, bottom.g, bottom.b, bottom.a);
    glVertex3f(x1, y0, ZK_QUAD_Z);
    glEnd();
}

void zk_gl_tex_rect(float x0, float y0, float x1, float y1, const float st[4][2])
{
    glBegin(GL_QUADS);
    zk_gl_tex_quad(x0, y0, x1, y1, st);
    glEnd();
}

// Sets no colour, so the quad takes the caller's current one.
void zk_gl_tex_quad(float x0, float y0, float x1, float y1, const float st[4][2])
{
    glTexCoord2f(st[0][0], st[0][1]);
    glVertex3f(x0, y0, ZK_QUAD_Z);
    glTexCoord2f(st[1][0], st[1][1]);
    glVertex3f(x0, y1, ZK_QUAD_Z);
    glTexCoord2f(st[2][0], st[2][1]);
    glVertex3f(x1, y1, ZK_QUAD_Z);
    glTexCoord2f(st[3][0], st[3][1]);
    glVertex3f(x1, y0, ZK_QUAD_Z);
}

// A slot out of range leaves the previous texture bound.
void zk_gl_bind(int slot)
{
    if (slot >= 0 && slot < ZK_TEX_COUNT)
        glBindTexture(GL_TEXTURE_2D, zk_texturepool[slot]);
}

// Layers may nest: an inner one finds the test already off and leaves it off, so only the
// outermost turns it on again.
zk_gl_under_layer::zk_gl_under_layer() : depth_test_was_on(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE)
{
    glDisable(GL_DEPTH_TEST);
}

zk_gl_under_layer::~zk_gl_under_layer()
{
    if (depth_test_was_on)
        glEnable(GL_DEPTH_TEST);
}
