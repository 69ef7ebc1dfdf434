// The state loop: the blocks in their fixed order. A state chosen by a later
// block is entered in the same cycle, one chosen by an earlier block in the
// next; entry actions run on every entry (pause back to play included).
// A request to end the game from outside leaves every loop at once.
#include "flow/flow.h"
#include "game/game.h"

const flow_state flow_states[9] = {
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

const flow_state *flow_state_find(int8_t id)
{
    for (const flow_state &s : flow_states)
        if (s.id == id)
            return &s;
    return nullptr;
}

void flow_run_state(const flow_state &state)
{
    if (zk_game.play_state != state.id || flow_leaving())
        return;
    state.enter();
    while (zk_game.play_state == state.id && !flow_leaving())
        state.pass();
}

void flow_run()
{
    while (zk_game.play_state != STATE_EXIT && !flow_leaving())
        for (const flow_state &s : flow_states)
            flow_run_state(s);
}
