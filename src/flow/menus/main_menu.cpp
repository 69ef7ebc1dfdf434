// The main menu: START, HOW TO PLAY, OPTIONS, HALL OF FAME and EXIT.
#include "flow/menus/menu_screen.h"

#include "frontend/text.h"
#include "lang/lang.h"

namespace {

const int ITEM = TEXT_FX_CENTER | TEXT_FX_SHADOW;

// Five items from row -1 up: the title stands a row higher than on the
// other menus, still below the picture.
const menu_line lines[] = {
    {LANG_N("MAIN MENU"), 0, 70, -1.0f, ITEM, ZK_TITLE_RGB},
    {LANG_N("START"), 0, 20, 3.0f, ITEM, ZK_ITEM_RGB},
    {LANG_N("HOW TO PLAY"), 0, -30, 2.5f, ITEM, ZK_ITEM_RGB},
    {LANG_N("OPTIONS"), 0, -80, 2.0f, ITEM, ZK_ITEM_RGB},
    {LANG_N("HALL OF FAME"), 0, -130, 1.5f, ITEM, ZK_ITEM_RGB},
    {LANG_N("EXIT"), 0, -180, 1.0f, ITEM, ZK_RED_RGB},
};

// The screen each item opens, in the order of MAIN_START .. MAIN_EXIT.
const int32_t opens[MAIN_ITEMS] = {MENU_NEWGAME, MENU_HOWTO, MENU_OPTIONS, MENU_HALLOFFAME, MENU_EXITCONFIRM};

}  // namespace

zk_text_list menu_main_items() { return menu_lines_items(lines, menu_count(lines)); }
void menu_main() { menu_lines_draw(lines, menu_count(lines)); }

extern const menu_screen menu_main_screen = {
    lines, menu_count(lines), menu_main,
    MAIN_ITEMS, MAIN_START, MAIN_OFS, MAIN_EXIT,
    opens, nullptr, nullptr, nullptr, nullptr, nullptr, false,
};
