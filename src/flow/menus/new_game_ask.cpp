// The question before a new game while a game is kept: starting one gives
// the kept game up. NO goes back to NEW GAME, YES starts the game chosen.
#include "flow/menus/menu_screen.h"

#include "flow/flow.h"
#include "flow/playon.h"
#include "frontend/globals.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "lang/lang.h"

namespace {

const int ITEM = TEXT_FX_CENTER | TEXT_FX_SHADOW;

char lost_text[160];

const menu_line lines[] = {
    {lost_text, 0, 80, -1.0f, ITEM, ZK_TITLE_RGB},
    {LANG_N("START A NEW GAME?"), 0, 30, -1.0f, ITEM, ZK_TITLE_RGB},
    {LANG_N("NO"), 0, -30, 1.5f, ITEM, ZK_ITEM_RGB},
    {LANG_N("YES"), 0, -80, 1.0f, ITEM, ZK_RED_RGB},
};

void ok()
{
    if (menu_sel == 0)
        menu_newgame_back_to_chosen();
    else if (menu_sel == 1)
        menu_newgame_start_chosen();
}

}  // namespace

zk_text_list menu_newgame_ask_items()
{
    // TRANSLATORS: %d is the level the kept game stands at.
    zk_text_format(lost_text, sizeof lost_text, lang_tr("THE KEPT GAME OF LEVEL %d WILL BE LOST"),
                   static_cast<int>(playon.kept_game.level));
    return menu_lines_items(lines, menu_count(lines));
}

void menu_newgame_ask()
{
    menu_base_start();
    zk_text_list_draw(menu_newgame_ask_items());
    menu_base_end();
}

// Cancel highlights NO: the answer that loses nothing.
extern const menu_screen menu_newgame_ask_screen = {
    lines, menu_count(lines), menu_newgame_ask,
    2, 0, 0, 0,
    nullptr, nullptr, ok, nullptr, nullptr, nullptr, false,
};
