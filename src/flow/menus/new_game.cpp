// NEW GAME: the difficulty of the game to start, or CANCEL.
#include "flow/menus/menu_screen.h"

#include "engine/log.h"
#include "flow/flow.h"
#include "flow/replay_session.h"
#include "frontend/globals.h"
#include "frontend/text.h"
#include "game/game.h"
#include "game/score.h"
#include "lang/lang.h"

namespace {

const int ITEM = TEXT_FX_CENTER | TEXT_FX_SHADOW;
const int32_t CANCEL = 3;

const menu_line lines[] = {
    {LANG_N("NEW GAME"), 0, 30, -1.0f, ITEM, ZK_TITLE_RGB},
    {LANG_N("EASY"), 0, -30, 2.5f, ITEM, ZK_ITEM_RGB},
    {LANG_N("NORMAL"), 0, -80, 2.0f, ITEM, ZK_ITEM_RGB},
    {LANG_N("HARD"), 0, -130, 1.5f, ITEM, ZK_ITEM_RGB},
    {LANG_N("CANCEL"), 0, -180, 1.0f, ITEM, ZK_RED_RGB},
};

void ok()
{
    if (menu_sel == CANCEL) {
        menu_back_to_main(MAIN_START);
        return;
    }
    if (menu_sel < 0 || menu_sel > 2)
        return;
    zk_game.difficulty = static_cast<int8_t>(menu_sel + 1);
    zk_game_reset();
    const int loaded = flow.load_level ? flow.load_level(1) : 0;
    if (loaded == 0) {
        menu_slide_to(MENU_QUIT, 1);  // the loader has logged why
    } else if (loaded == 2) {
        // A level file without a single level: there is nothing to start, and
        // the cube in memory is not a level of it.
        mwk_log(MWK_LOG_ERROR, MWK_NODEBUG, "No levels in level.dat");
        menu_back_to_main(MAIN_START);
    } else {
        menu_slide_to(MENU_START, 1);
        replay_session_record_new_game(zk_game.difficulty);
    }
}

}  // namespace

zk_text_list menu_newgame_items() { return menu_lines_items(lines, menu_count(lines)); }
void menu_newgame() { menu_lines_draw(lines, menu_count(lines)); }

extern const menu_screen menu_newgame_screen = {
    lines, menu_count(lines), menu_newgame,
    4, CANCEL, 0, CANCEL,
    nullptr, nullptr, ok, nullptr, nullptr, nullptr, false,
};
