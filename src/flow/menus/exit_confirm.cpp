// The exit question: NO back to the main menu, YES ends the program.
#include "flow/menus/menu_screen.h"

#include "flow/flow.h"
#include "frontend/globals.h"
#include "frontend/text.h"
#include "lang/lang.h"

namespace {

const int ITEM = TEXT_FX_CENTER | TEXT_FX_SHADOW;

const menu_line lines[] = {
    {LANG_N("REALLY EXIT?"), 0, 30, -1.0f, ITEM, ZK_TITLE_RGB},
    {LANG_N("NO"), 0, -30, 1.5f, ITEM, ZK_ITEM_RGB},
    {LANG_N("YES"), 0, -80, 1.0f, ITEM, ZK_RED_RGB},
};

// Row 0 is NO and row 1 is YES, the lines above counted without the title. YES does not end the
// program here: it starts the slide to MENU_QUIT, and menu_frame_after() sets STATE_EXIT once
// menu_sys has become that number.
void ok()
{
    if (menu_sel == 0) {
        menu_back_to_main(MAIN_EXIT);
    } else if (menu_sel == 1) {
        flow_fade_out_all();
        menu_slide_to(MENU_QUIT, 1);
    }
}

}  // namespace

zk_text_list menu_exitconfirm_items() { return menu_lines_items(lines, menu_count(lines)); }
void menu_exitconfirm() { menu_lines_draw(lines, menu_count(lines)); }

extern const menu_screen menu_exitconfirm_screen = {
    lines, menu_count(lines), menu_exitconfirm,
    2, 0, 0, 1,
    nullptr, nullptr, ok, nullptr, nullptr, nullptr, false,
};
