// OPTIONS: the audio, controls and visuals screens, or back to the main menu.
#include "flow/menus/menu_screen.h"

#include "frontend/globals.h"
#include "frontend/text.h"
#include "lang/lang.h"

namespace {

const int ITEM = TEXT_FX_CENTER | TEXT_FX_SHADOW;
// Counted without the title, so row 3 is lines[4].
const int32_t BACK = 3;

// The item order must match opens and the rows other screens return to: the visuals screen comes
// back to row 2.
const menu_line lines[] = {
    {LANG_N("OPTIONS"), 0, 30, -1.0f, ITEM, ZK_TITLE_RGB},
    {LANG_N("AUDIO"), 0, -30, 2.5f, ITEM, ZK_ITEM_RGB},
    {LANG_N("CONTROLS"), 0, -80, 2.0f, ITEM, ZK_ITEM_RGB},
    {LANG_N("VISUALS/PERFORMANCE"), 0, -130, 1.5f, ITEM, ZK_ITEM_RGB},
    {LANG_N("BACK TO MAIN MENU"), 0, -180, 1.0f, ITEM, ZK_ITEM_RGB},
};

// MENU_NONE at row 3 makes Ok there run ok() below instead of opening a screen.
const int32_t opens[] = {MENU_SETAUDIO, MENU_SETCONTROLS, MENU_SETPERF, MENU_NONE};

void ok()
{
    if (menu_sel == BACK)
        menu_back_to_main(MAIN_OPTIONS);
}

}  // namespace

zk_text_list menu_options_items() { return menu_lines_items(lines, menu_count(lines)); }
void menu_options() { menu_lines_draw(lines, menu_count(lines)); }

// Cancel moves the highlight to BACK; leaving takes an Ok there.
extern const menu_screen menu_options_screen = {
    lines, menu_count(lines), menu_options,
    menu_count(opens), BACK, 0, BACK,
    opens, nullptr, ok, nullptr, nullptr, nullptr, false,
};
