// The entry actions of the two screens a level leads to, the menu (after
// giving up, or from the hall of fame) and the ending: kept with the states
// of a level so that headless play enters them exactly as the game does.
#include "flow/flow.h"
#include "flow/replay_session.h"
#include "frontend/globals.h"
#include "game/game.h"
#include "game/score.h"

void menu_enter()
{
    time_fx = 0;
    flow_stop_all();
    flow_music_always("menu");
}

void ending_enter()
{
    replay_session_game_ended(zk_score_total(), zk_game.level_no);
    flow_fade_out_all();
    flow_music("ending");
    menu_fx = 0.0f;
    afm = 0;
    flow_gl_clear_colour(0.1f, 0.1f, 0.3f);
    // The game-over HUD that follows shows no panels, clock or counter.
    combo_fx = bonus_fx = time_fx = 250;
    zk_game.quota = 0;
    flow_curtain_white(0.0f);
}
