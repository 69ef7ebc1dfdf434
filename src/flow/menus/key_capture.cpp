// The key capture: the ten controls take the next ten keys (or controller
// buttons) pressed, in order, one already taken in this capture refused; F1
// cancels. Up and
// Down, Ok and Cancel are not read: the keys pressed are the capture's.
#include "flow/menus/menu_screen.h"

#include <allegro.h>

#include "flow/flow.h"
#include "frontend/globals.h"
#include "frontend/options_veil.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "input/vgamepad.h"
#include "lang/lang.h"
#include "pad/pad.h"
#include "pad/pad_map.h"

namespace {

const int ITEM = TEXT_FX_CENTER | TEXT_FX_SHADOW;

const menu_line lines[] = {
    {LANG_N("REDEFINING CONTROLS"), 0, -80, 2.0f, ITEM, ZK_ITEM_RGB},
    {LANG_N("PRESS 'F1' TO CANCEL"), 0, -130, 1.5f, ITEM, ZK_GREEN_RGB},
};

}  // namespace

// menu_sel is the control that takes the next key.
void menu_key_capture()
{
    mwk_settings &s = menu_settings();
    const int32_t k = vgamepad_listen();
    const int32_t button = pad_listen();
    bool cancelled = false;
    if (key[KEY_F1]) {
        flow_sfx("select");
        cancelled = true;
        key[KEY_F1] = 0;
    } else if (k & VGAMEPAD_KEYBOARD) {
        flow_sfx("pick");
        bool taken = false;
        for (int i = 0; i < menu_sel && i < MWK_CONTROL_COUNT; ++i)
            taken = taken || s.controls[i] == k;
        if (!taken && menu_sel >= 0 && menu_sel < MWK_CONTROL_COUNT)
            s.controls[menu_sel++] = k;
        key[vgamepad_controlcode_stripmethod(k)] = 0;  // a held key is captured once
    } else if (button != MWK_PAD_NONE) {
        flow_sfx("pick");
        if (pad_map_capture(s.pad, menu_sel, button))
            ++menu_sel;
    }
    if (cancelled || menu_sel >= MWK_CONTROL_COUNT) {
        vgamepad_set(s.controls);
        vgamepad_reset();  // the keys pressed for the capture are not presses of the new buttons
        // A cancelled capture leaves REDEFINE CONTROLS highlighted, and the
        // controls screen's next frame puts the snapshot back.
        menu_open(MENU_SETCONTROLS, cancelled ? 0 : 1, menu_setcontrols_screen.offset, 0);
        flow.controls_restore_due = cancelled ? 1 : 0;
    }
}

zk_text_list menu_definingcontrols_items()
{
    zk_text_list list = menu_controls_table_items(menu_sel);
    menu_lines_add(list, lines, menu_count(lines));
    return list;
}

void menu_definingcontrols()
{
    menu_base_start();
    zk_options_veil();
    zk_text_list_draw(menu_definingcontrols_items());
    menu_base_end();
}

extern const menu_screen menu_definingcontrols_screen = {
    lines, menu_count(lines), menu_definingcontrols,
    0, 0, 0, -1,
    nullptr, nullptr, nullptr, nullptr, nullptr, menu_key_capture, true,
};
