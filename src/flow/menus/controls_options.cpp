// The controls: the ten keys (or controller buttons) as they are bound,
// REDEFINE CONTROLS (the key capture), SAVE AND RETURN and RESET CHANGES.
#include "flow/menus/menu_screen.h"

#include "flow/flow.h"
#include "frontend/globals.h"
#include "frontend/options_veil.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "input/vgamepad.h"
#include "lang/lang.h"

namespace {

const int ITEM = TEXT_FX_CENTER | TEXT_FX_SHADOW;
enum : int32_t { REDEFINE, SAVE, RESET, ITEMS };

// Under the table of the ten controls, rows 1 to 3 (menu_ofs 1).
const menu_line lines[] = {
    {LANG_N("REDEFINE CONTROLS"), 0, -80, 2.0f, ITEM, ZK_ITEM_RGB},
    {LANG_N("SAVE AND RETURN"), 0, -130, 1.5f, ITEM, ZK_GREEN_RGB},
    {LANG_N("RESET CHANGES"), 0, -180, 1.0f, ITEM, ZK_ITEM_RGB},
};

void opened()
{
    for (int i = 0; i < MWK_CONTROL_COUNT; ++i) {
        flow.snap_controls[i] = menu_settings().controls[i];
        flow.snap_pad[i] = menu_settings().pad[i];
    }
}

void ok()
{
    switch (menu_sel) {
    case REDEFINE: menu_open(MENU_DEFININGCONTROLS, 0, 0, 0); break;  // straight into the capture
    case SAVE:
        vgamepad_set(menu_settings().controls);
        menu_back(MENU_OPTIONS, 1);
        break;
    case RESET: menu_controls_restore(); break;
    }
}

}  // namespace

zk_text_list menu_setcontrols_items()
{
    zk_text_list list = menu_controls_table_items(-1);
    menu_lines_add(list, lines, menu_count(lines));
    return list;
}

void menu_setcontrols()
{
    menu_base_start();
    zk_options_veil();
    menu_controls_divider_draw();
    zk_text_list_draw(menu_setcontrols_items());
    menu_base_end();
}

extern const menu_screen menu_setcontrols_screen = {
    lines, menu_count(lines), menu_setcontrols,
    ITEMS, SAVE, 1, RESET,
    nullptr, opened, ok, nullptr, nullptr, nullptr, false,
};
