// The state loop: the blocks in their fixed order. A state chosen by a later
// block is entered in the same cycle, one chosen by an earlier block in the
// next; entry actions run on every entry (pause back to play included).
// A request to end the game from outside leaves every loop at once.
#include "flow/flow.h"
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

const flow_state *flow_state_find(int8_t id)
{
    for (const flow_state &s : flow_states)
        if (s.id == id)
            return &s;
    return nullptr;
}

// A block does nothing unless its state is the current one; then it runs its
// entry actions once and its passes while the state lasts. The loop ends when
// a cycle is to begin with STATE_EXIT, or at once when the game is asked to
// end from outside (flow_leaving).
const flow_state *flow_loop_next(flow_loop &loop)
{
    for (;;) {
        if (flow_leaving())
            return nullptr;
        if (loop.block >= FLOW_STATE_COUNT) {
            if (zk_game.play_state == STATE_EXIT)
                return nullptr;
            loop.block = 0;
            loop.entered = 0;
        }
        const flow_state &s = flow_states[loop.block];
        if (zk_game.play_state == s.id) {
            if (!loop.entered) {
                loop.entered = 1;
                s.enter();
            }
            if (zk_game.play_state == s.id && !flow_leaving())
                return &s;
        }
        loop.block++;
        loop.entered = 0;
    }
}

void flow_run()
{
    flow_loop loop;
    while (const flow_state *s = flow_loop_next(loop))
        s->pass();
}
