// The frame every menu screen is drawn in: scrolling background with the
// picture across the top, the highlight band, and the projections.
#include "frontend/menu_frame.h"

#include <allegro.h>
#include <alleggl.h>

#include <cmath>

#include "engine/system.h"
#include "frontend/menu_ids.h"
#include "video/frame_stats.h"
#include "video/view.h"
#include "frontend/globals.h"
#include "frontend/gl2d.h"
#include "frontend/screens.h"
#include "world/texturepool.h"

void zk_menu_band(int row)
{
    const float p = mwk_system.anim_phase;
    const float mid = zk_menu_row_y(row);
    // The blue of the middle line pulses, opposite at the two ends.
    const float blue_left = 0.5f + std::sin(10.0f * p) / 4.0f;
    const float blue_right = 0.5f + std::sin(10.0f * p + static_cast<float>(M_PI)) / 4.0f;
    const float edges[2] = {mid + 20.0f, mid - 20.0f};
    const float left = mwk_view_left(), right = mwk_view_right();
    for (float edge : edges) {
        glBegin(GL_QUADS);
        glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
        glVertex3f(left, edge, ZK_QUAD_Z);
        glVertex3f(right, edge, ZK_QUAD_Z);
        glColor4f(0.2f, 0.2f, blue_right, 0.2f);
        glVertex3f(right, mid, ZK_QUAD_Z);
        glColor4f(0.2f, 0.2f, blue_left, 0.2f);
        glVertex3f(left, mid, ZK_QUAD_Z);
        glEnd();
    }
}

bool zk_menu_band_shown()
{
    // The key capture and the pages of HOW TO PLAY have nothing to choose.
    const bool howto = menu_sys >= MENU_HOWTO && menu_sys <= MENU_HOWTO_LAST;
    // On the hall of fame and YOUR GAMES, a chosen entry is lit in its row instead.
    const bool hall_entry = (menu_sys == MENU_HALLOFFAME || menu_sys == MENU_YOURGAMES) && menu_sel < MENU_HALL_BACK;
    return menu_fx == 0.0f && menu_dir == 0 && menu_sys != MENU_DEFININGCONTROLS && !howto && !hall_entry;
}

float zk_menu_pattern_offset(int ticks) { return ticks / 100.0f; }

void menu_background()
{
    zk_gl_ortho();
    const zk_gl_under_layer layer;
    glEnable(GL_TEXTURE_2D);
    zk_gl_bind(ZK_TEX_MENU_PATTERN);
    // 16 tiles across the 4:3 space, 12 up, darker toward the bottom;
    // time_fx runs through 100 values, so the slide downward is seamless.
    // Beyond the 4:3 space the tiles and the shading go on to the edges.
    const float o = zk_menu_pattern_offset(time_fx);
    const float left = mwk_view_left(), right = mwk_view_right();
    const float bottom = mwk_view_bottom(), top = mwk_view_top();
    const auto tile_s = [](float x) { return (x + 320.0f) / 40.0f; };
    const auto tile_t = [o](float y) { return o + (y + 240.0f) / 40.0f; };
    const auto grey = [](float y) { return 0.4f + 0.6f * (y + 240.0f) / 480.0f; };
    glBegin(GL_QUADS);
    glColor4f(grey(bottom), grey(bottom), grey(bottom), 1.0f);
    glTexCoord2f(tile_s(left), tile_t(bottom));
    glVertex3f(left, bottom, ZK_QUAD_Z);
    glColor4f(grey(top), grey(top), grey(top), 1.0f);
    glTexCoord2f(tile_s(left), tile_t(top));
    glVertex3f(left, top, ZK_QUAD_Z);
    glTexCoord2f(tile_s(right), tile_t(top));
    glVertex3f(right, top, ZK_QUAD_Z);
    glColor4f(grey(bottom), grey(bottom), grey(bottom), 1.0f);
    glTexCoord2f(tile_s(right), tile_t(bottom));
    glVertex3f(right, bottom, ZK_QUAD_Z);
    glEnd();

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    zk_gl_bind(ZK_TEX_MENU_PICTURE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    static const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    zk_gl_tex_rect(-256.0f, 96.0f, 256.0f, 224.0f, st);
    glDisable(GL_BLEND);
    zk_frame.tris += 4;
}

void menu_base_start()
{
    zk_gl_ortho();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    if (zk_menu_band_shown()) {
        const zk_gl_under_layer layer;
        zk_menu_band(menu_sel + menu_ofs);
        zk_frame.tris += 4;
    }
    glEnable(GL_TEXTURE_2D);
    zk_gl_bind(ZK_TEX_PANEL);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
}

void menu_base_end()
{
    glDisable(GL_BLEND);
    zk_gl_perspective();
}
