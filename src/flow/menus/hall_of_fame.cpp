// The hall of fame: the five entries, each of which plays its kept game
// again on Ok, and BACK TO MAIN MENU. While the player has games kept,
// Right turns to YOUR GAMES beside it.
#include "flow/menus/menu_screen.h"

#include <string>

#include "flow/flow.h"
#include "flow/replay_session.h"
#include "flow/your_games_list.h"
#include "frontend/globals.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "game/game.h"
#include "input/vgamepad.h"
#include "lang/lang.h"

namespace {

const int LEFT_ALIGNED = TEXT_FX_SHADOW;
const int RIGHT_ALIGNED = TEXT_FX_SHADOW | TEXT_FX_RIGHT;

// The columns' heads above the entries, and the last row.
const menu_line lines[] = {
    {LANG_N("NAME"), -230, 110, -3.5f, LEFT_ALIGNED, ZK_WHITE_RGB},
    {LANG_N("LEVEL"), 50, 110, 3.5f, RIGHT_ALIGNED, ZK_WHITE_RGB},
    {LANG_N("SCORE"), 230, 110, 3.5f, RIGHT_ALIGNED, ZK_WHITE_RGB},
    {LANG_N("BACK TO MAIN MENU"), 0, -180, 1.0f, TEXT_FX_CENTER | TEXT_FX_SHADOW, ZK_ITEM_RGB},
};

// "RIGHT: YOUR GAMES", with the controller's button after a controller press.
char your_games_text[128];
const menu_line your_games_hint = {your_games_text, 0, -222, -1.0f, TEXT_FX_CENTER | TEXT_FX_SHADOW, ZK_TITLE_RGB};

// Ok on BACK returns to the main menu, Ok on an entry whose game was kept
// plays it again.
void ok()
{
    if (menu_sel >= MENU_HALL_BACK || menu_sel < 0) {
        menu_back_to_main(MAIN_HALLOFFAME);
        return;
    }
    const std::string path = replay_session_hall_path(menu_sel);
    std::string why = LANG_N("no replay of this game is kept");
    if (!path.empty() && replay_session_watch(path, 0, why)) {
        replay_session_set_return(STATE_MENU, MENU_HALLOFFAME);
        flow_fade_to_white(nullptr, menu_draw);
        replay_session_start_game();
        return;
    }
    menu_show_notice(why);
}

void left_right(int32_t delta)
{
    if (delta > 0 && !your_games.rows.empty())
        menu_forward(MENU_YOURGAMES);
}

// Cancel highlights BACK without a sound.
void cancel()
{
    menu_sel = MENU_HALL_BACK;
    flow_release(VGAMEPAD_CANCEL);
}

}  // namespace

zk_text_list menu_halloffame_items()
{
    zk_text_list list = menu_halloffame_rows();
    menu_lines_add(list, lines, menu_count(lines));
    if (!your_games.rows.empty()) {
        // TRANSLATORS: %s is the key or controller button of Right ("RIGHT", "D-PAD RIGHT").
        zk_text_format(your_games_text, sizeof your_games_text, lang_tr("%s: YOUR GAMES"),
                       menu_prompt_word(MENU_CONTROL_RIGHT, LANG_N("RIGHT")));
        menu_lines_add(list, &your_games_hint, 1);
    }
    menu_halloffame_notice_add(list);
    return list;
}

void menu_halloffame()
{
    menu_base_start();
    zk_text_list_draw(menu_halloffame_items());
    menu_base_end();
}

extern const menu_screen menu_halloffame_screen = {
    lines, menu_count(lines), menu_halloffame,
    MENU_HALL_BACK + 1, MENU_HALL_BACK, MENU_HALL_OFS, MENU_HALL_BACK,
    nullptr, replay_session_find_hall_replays, ok, left_right, cancel, nullptr, false,
};
