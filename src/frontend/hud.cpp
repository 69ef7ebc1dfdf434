// zk_hud_draw: everything in front of the cube while a game runs. Quads
// first (level-end bands, pause band, top bar, panels, picked block), then
// the texts of hud_texts.cpp.
#include "frontend/hud.h"

#include <allegro.h>
#include <alleggl.h>

#include "video/frame_stats.h"
#include "video/view.h"
#include "frontend/globals.h"
#include "frontend/hud_captions.h"
#include "frontend/hud_items.h"
#include "frontend/gl2d.h"
#include "frontend/menu_frame.h"
#include "game/game.h"
#include "game/level.h"
#include "world/texturepool.h"

namespace {

// Close over the picture from the bottom and the top: red when the quota was
// missed, blue when it was met; once closed, the clear colour takes over.
void level_end_bands()
{
    const bool missed = zk_game.destroyed < zk_game.quota;
    const int t = time_fx;
    if (t >= 250) {
        if (missed)
            glClearColor(0.3f, 0.1f, 0.1f, 0.0f);
        else
            glClearColor(0.1f, 0.1f, 0.3f, 0.0f);
        return;
    }
    const float fade = 0.8f - 0.002f * t;
    const zk_rgba c = missed ? zk_rgba{fade, 0.1f, 0.1f, 0.004f * t}
                             : zk_rgba{0.1f, 0.1f, fade, 0.004f * t};
    // Each band reaches 10 units beyond its edge of the visible space.
    const float left = mwk_view_left(), right = mwk_view_right();
    zk_gl_rect(left, mwk_view_bottom() - 10.0f, right, t - 250.0f, c);
    zk_gl_rect(left, 250.0f - t, right, mwk_view_top() + 10.0f, c);
    zk_frame.tris += 4;
}

void top_bar()
{
    zk_gl_rect_vgrad(mwk_view_left(), 190.0f, mwk_view_right(), mwk_view_top(),
                     {0.0f, 0.0f, 0.3f, 1.0f}, {0.8f, 0.8f, 0.8f, 0.8f});
}

// A panel (ZK_HUD_PANEL_WIDTH) whose outer edge is at `outer` and inner edge at `inner`,
// in the lower corner; the texture's s runs from the outer edge inward.
void panel(float outer, float inner)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glColor4f(1.0f, 1.0f, 0.3f, 0.3f);
    glVertex3f(outer, -240.0f, ZK_QUAD_Z);
    glTexCoord2f(0, 1);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glVertex3f(outer, -112.0f, ZK_QUAD_Z);
    glTexCoord2f(1, 1);
    glColor4f(0.8f, 0.8f, 0.8f, 0.8f);
    glVertex3f(inner, -112.0f, ZK_QUAD_Z);
    glTexCoord2f(1, 0);
    glVertex3f(inner, -240.0f, ZK_QUAD_Z);
    glEnd();
    zk_frame.tris += 2;
}

void panels()
{
    glEnable(GL_TEXTURE_2D);
    zk_gl_bind(ZK_TEX_PANEL);
    glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_ONE);
    // Each stands in its lower corner of the window and slides out sideways
    // as its timer grows (0 shown, 128 gone).
    if (combo_fx < 128) {
        const float outer = zk_hud_panel_outer(-1, combo_fx);
        panel(outer, outer + ZK_HUD_PANEL_WIDTH);
    }
    if (bonus_fx < 128) {
        const float outer = zk_hud_panel_outer(1, bonus_fx);
        panel(outer, outer - ZK_HUD_PANEL_WIDTH);
    }
}

// The picked block's face, left and right of the level number.
void picked_block()
{
    const int k = zk_hud_picked_kind();
    if (k < 1)
        return;
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, zk_block_texture(k));
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    static const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    zk_gl_tex_rect(-70.0f, 195.0f, -30.0f, 235.0f, st);
    zk_gl_tex_rect(30.0f, 195.0f, 70.0f, 235.0f, st);
    glEnable(GL_BLEND);
    zk_frame.tris += 4;
}

// The bands, bars and panels, under the HUD's texts and over the cube.
void hud_layers()
{
    const zk_gl_under_layer layer;
    const int state = zk_game.play_state.load();
    if (state == STATE_LEVEL_END)
        level_end_bands();
    if (state == STATE_PAUSE) {
        zk_menu_band(menu_ofs + menu_sel);
        zk_frame.tris += 4;
    }
    top_bar();
    panels();
    picked_block();
}

}  // namespace

int zk_hud_picked_kind()
{
    const int col = zk_game.pick_col;
    const int plane = zk_game.pick_plane;
    if (!zk_game.level || col < 0 || plane < 0)
        return 0;
    const int kind = zk_get_tex(zk_game.level, col, plane, zk_game.level->size - 1);
    // Only the eight block kinds have a face to show.
    return kind <= ZK_TEX_BLOCK_CAP ? kind : 0;
}

void zk_hud_draw()
{
    zk_gl_ortho();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    hud_layers();
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    zk_text_list_draw(zk_hud_text_items());
    zk_hud_captions_draw();
    glDisable(GL_BLEND);
    zk_gl_perspective();
}
