// The whole table of states in main's order, and main's loop over it.
#include "flow/outputs.h"
#include "flow/replay_session.h"
#include "frontend/globals.h"
#include "game/game.h"

const flow_state flow_states[FLOW_STATE_COUNT] = {
    {STATE_INTRO, intro_enter, intro_pass},
    {STATE_TITLE, title_enter, title_pass},
    {STATE_MENU, menu_enter, menu_pass},
    {STATE_LEVEL_START, level_start_enter, level_start_pass},
    {STATE_PLAY, play_enter, play_pass},
    {STATE_PAUSE, pause_enter, pause_pass},
    {STATE_LEVEL_END, level_end_enter, level_end_pass},
    {STATE_GAME_OVER, game_over_enter, game_over_pass},
    {STATE_ENDING, ending_enter, ending_pass},
};

const flow_state *flow_loop_next(flow_loop &loop)
{
    return flow_loop_next_in(loop, flow_states, FLOW_STATE_COUNT);
}

void flow_run()
{
    flow_loop loop;
    while (const flow_state *s = flow_loop_next(loop)) {
        zk_screen.replay_mark = replay_session_watching();
        s->pass();
    }
}
