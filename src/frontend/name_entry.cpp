// The on-screen keyboard of the name entry: the letters of the language
// (A to Z eleven to a row in English, frontend/name_letters.h), ERASE and
// ACCEPT, a ring round the selected key (none while the name is typed on the
// keyboard) and the name typed so far.
#include <allegro.h>
#include <alleggl.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/globals.h"
#include "frontend/name_letters.h"
#include "frontend/gl2d.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "lang/lang.h"
#include "world/texturepool.h"

namespace {

const int ITEM = TEXT_FX_CENTER | TEXT_FX_SHADOW;
constexpr zk_rgb KEY_RGB{105, 205, 205};

}  // namespace

zk_text_list zk_hiscore_entry_items()
{
    zk_text_list list;
    zk_text_put(list, 0, 130, ITEM, ZK_ITEM_RGB, lang_tr("YOU MADE IT TO THE HALL OF FAME"));
    zk_text_put(list, 0, 90, ITEM, ZK_ITEM_RGB, lang_tr("ENTER YOUR NAME:"));
    const std::string name(hien, strnlen(hien, sizeof hien));
    zk_text_put(list, 0, -180, ITEM, ZK_ITEM_RGB, "<" + name + ">");
    const std::vector<int> &letters = zk_name_grid();
    for (int32_t n = 0; n < static_cast<int32_t>(letters.size()); ++n)
        zk_text_put(list, zk_name_grid_x(n), zk_name_grid_y(n), ITEM,
                    menu_sel == n ? ZK_WHITE_RGB : KEY_RGB, zk_name_utf8(letters[n]));
    zk_text_put(list, -180, -130, ITEM, menu_sel == zk_name_grid_erase() ? ZK_WHITE_RGB : KEY_RGB,
                lang_tr("ERASE"));
    zk_text_put(list, 180, -130, ITEM, menu_sel == zk_name_grid_accept() ? ZK_WHITE_RGB : KEY_RGB,
                lang_tr("ACCEPT"));
    // The keyboard types too (the controller takes letters, digits, space,
    // Backspace and Enter).
    zk_text_put(list, 0, -215, ITEM, KEY_RGB, lang_tr("OR TYPE IT, 'ENTER' TO ACCEPT"));
    return list;
}

bool zk_hiscore_entry_ring(zk_rect *ring)
{
    const int32_t n = menu_sel;
    if (n >= 0 && n < zk_name_grid_letters()) {
        const float x = zk_name_grid_x(n), y = zk_name_grid_y(n);
        const float w = zk_name_grid_ring_half_width(), h = zk_name_grid_ring_half_height();
        *ring = {x - w, y - h, x + w, y + h};
        return true;
    }
    if (n == zk_name_grid_erase()) {
        *ring = {-270.0f, -175.0f, -90.0f, -85.0f};
        return true;
    }
    if (n == zk_name_grid_accept()) {
        *ring = {90.0f, -175.0f, 270.0f, -85.0f};
        return true;
    }
    return false;
}

void zk_hiscore_entry()
{
    zk_gl_ortho();
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    zk_rect ring;
    if (zk_hiscore_entry_ring(&ring)) {
        static const float st[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        zk_gl_bind(ZK_TEX_RING);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        zk_gl_tex_rect(ring.x0, ring.y0, ring.x1, ring.y1, st);
    }
    zk_text_list_draw(zk_hiscore_entry_items());
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    zk_gl_perspective();
}
