// YOUR GAMES: the player's kept replays, newest first, reached from the hall
// of fame with Right and left with Left. Up and Down choose a game (the rows
// scroll through the list), Ok watches it; BACK TO MAIN MENU under them.
#include "flow/menus/menu_screen.h"

#include <ctime>
#include <string>
#include <vector>

#include "flow/flow.h"
#include "flow/replay_session.h"
#include "flow/your_games_list.h"
#include "frontend/globals.h"
#include "frontend/screens.h"
#include "frontend/your_games.h"
#include "game/game.h"
#include "input/vgamepad.h"

namespace {

const int32_t BACK = MENU_HALL_BACK;

std::vector<std::string> &paths = your_games.paths;
std::vector<zk_game_row> &rows = your_games.rows;
size_t &first = your_games.first;

int32_t shown_rows()
{
    const size_t most = ZK_GAME_ROWS;
    return static_cast<int32_t>(rows.size() < most ? rows.size() : most);
}

// Up and Down move through the rows, and at the top and bottom row scroll
// the list; past its ends they come to BACK, and from BACK round again.
void up_down(int32_t delta)
{
    const int32_t shown = shown_rows();
    if (shown == 0)
        return;
    if (delta < 0) {
        if (menu_sel >= BACK) {
            first = rows.size() - static_cast<size_t>(shown);  // the last game
            menu_sel = shown - 1;
        } else if (menu_sel > 0) {
            menu_sel--;
        } else if (first > 0) {
            first--;
        } else {
            menu_sel = BACK;
        }
    } else if (menu_sel >= BACK) {
        first = 0;
        menu_sel = 0;
    } else if (menu_sel < shown - 1) {
        menu_sel++;
    } else if (first + ZK_GAME_ROWS < rows.size()) {
        first++;
    } else {
        menu_sel = BACK;
    }
}

void ok()
{
    if (menu_sel < 0 || menu_sel >= shown_rows()) {
        menu_back_to_main(MAIN_HALLOFFAME);
        return;
    }
    std::string why;
    if (replay_session_watch(paths[first + menu_sel], 0, why)) {
        replay_session_set_return(STATE_MENU, MENU_YOURGAMES);
        flow_fade_to_white(nullptr, menu_draw);
        replay_session_start_game();
        return;
    }
    menu_show_notice(why);
}

void left_right(int32_t delta)
{
    if (delta < 0)
        menu_back(MENU_HALLOFFAME, MENU_HALL_BACK);
}

// Cancel highlights BACK without a sound, as on the hall of fame.
void cancel()
{
    menu_sel = BACK;
    flow_release(VGAMEPAD_CANCEL);
}

void opened()
{
    first = 0;
    menu_sel = shown_rows() > 0 ? 0 : BACK;
}

}  // namespace

zk_text_list menu_yourgames_items()
{
    const int32_t chosen = menu_sys == MENU_YOURGAMES && menu_sel < BACK ? menu_sel : -1;
    return menu_yourgames_rows(rows, first, chosen, std::time(nullptr));
}

void menu_yourgames()
{
    menu_base_start();
    zk_text_list_draw(menu_yourgames_items());
    menu_base_end();
}

extern const menu_screen menu_yourgames_screen = {
    nullptr, 0, menu_yourgames,
    BACK + 1, 0, MENU_HALL_OFS, BACK,
    nullptr, opened, ok, left_right, cancel, nullptr, false,
    nullptr, up_down,
};
