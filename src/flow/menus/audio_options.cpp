// AUDIO OPTIONS: the music and effects volumes (0 .. 255), each toggled by
// Ok between off and 127 and moved by Left and Right.
#include "flow/menus/menu_screen.h"

#include "flow/flow.h"
#include "frontend/globals.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "lang/lang.h"

namespace {

const int ITEM = TEXT_FX_CENTER | TEXT_FX_SHADOW;
const int LABEL = TEXT_FX_SHADOW | TEXT_FX_VCENTER;
// The values are the rows of menu_sel and follow the lines below without the title; ITEMS, being
// last, is their count.
enum : int32_t { MUSIC, EFFECTS, SAVE, RESET, ITEMS };

const menu_line lines[] = {
    {LANG_N("AUDIO OPTIONS"), 0, 30, -1.0f, ITEM, ZK_TITLE_RGB},
    {LANG_N("MUSIC"), -220, -30, 2.5f, LABEL, ZK_ITEM_RGB},
    {LANG_N("EFFECTS"), -220, -80, 2.0f, LABEL, ZK_ITEM_RGB},
    {LANG_N("SAVE AND RETURN"), 0, -130, 1.5f, ITEM, ZK_GREEN_RGB},
    {LANG_N("RESET CHANGES"), 0, -180, 1.0f, ITEM, ZK_ITEM_RGB},
};

// RESET CHANGES goes back to these values.
void opened()
{
    flow.snap_music = menu_settings().music;
    flow.snap_sfx = menu_settings().sfx;
}

void ok()
{
    mwk_settings &s = menu_settings();
    switch (menu_sel) {
    case MUSIC: s.music = menu_toggled(s.music, 127); menu_volumes_follow(); break;
    case EFFECTS: s.sfx = menu_toggled(s.sfx, 127); menu_volumes_follow(); break;
    // Changes are put into the settings and the sound at once, so this only has to leave.
    case SAVE: menu_back(MENU_OPTIONS, 0); break;
    case RESET:
        s.music = flow.snap_music;
        s.sfx = flow.snap_sfx;
        menu_volumes_follow();
        break;
    }
}

void left_right(int32_t delta)
{
    mwk_settings &s = menu_settings();
    if (menu_sel == MUSIC)
        s.music += delta;
    else if (menu_sel == EFFECTS)
        s.sfx += delta;
    // The clamp must come before menu_volumes_follow(), which keeps the low byte: Left at 0 gives
    // -1, which would sound as 255, and Right at 255 gives 256, which would sound as 0.
    s.music = menu_clamped(s.music, 0, 255);
    s.sfx = menu_clamped(s.sfx, 0, 255);
    menu_volumes_follow();
}

}  // namespace

zk_text_list menu_setaudio_items() { return menu_lines_items(lines, menu_count(lines)); }

void menu_setaudio()
{
    menu_base_start();
    zk_text_list_draw(menu_setaudio_items());
    menu_setaudio_bars_draw();
    zk_text_list_draw(menu_setaudio_off_items());
    menu_base_end();
}

// The screen opens on RESET CHANGES and Cancel highlights it too. Ok there restores the volumes
// but stays on the screen; SAVE AND RETURN is the row that leaves.
extern const menu_screen menu_setaudio_screen = {
    lines, menu_count(lines), menu_setaudio,
    ITEMS, RESET, 0, RESET,
    nullptr, opened, ok, left_right, nullptr, nullptr, false,
};
