// The state loop: the blocks in their fixed order. A state chosen by a later
// block is entered in the same cycle, one chosen by an earlier block in the
// next; entry actions run on every entry (pause back to play included).
// A request to end the game from outside leaves every loop at once.
#include "flow/flow.h"
#include "game/game.h"

flow_state flow_states[FLOW_STATE_COUNT] = {
    {STATE_INTRO, nullptr, nullptr},
    {STATE_TITLE, nullptr, nullptr},
    {STATE_MENU, menu_enter, nullptr},
    {STATE_LEVEL_START, level_start_enter, level_start_pass},
    {STATE_PLAY, play_enter, play_pass},
    {STATE_PAUSE, pause_enter, pause_pass},
    {STATE_LEVEL_END, level_end_enter, level_end_pass},
    {STATE_GAME_OVER, game_over_enter, game_over_pass},
    {STATE_ENDING, ending_enter, nullptr},
};

// A block does nothing unless its state is the current one; then it runs its
// entry actions once and its passes while the state lasts. The loop ends when
// a cycle is to begin with STATE_EXIT, or at once when the game is asked to
// end from outside (flow_leaving).
const flow_state *flow_loop_next(flow_loop &loop)
{
    const int count = FLOW_STATE_COUNT;
    int unmatched = 0;  // blocks passed since one held the current state
    for (;;) {
        if (flow_leaving())
            return nullptr;
        if (loop.block >= count) {
            if (zk_game.play_state == STATE_EXIT)
                return nullptr;
            loop.block = 0;
            loop.entered = 0;
        }
        const flow_state &s = flow_states[loop.block];
        if (zk_game.play_state == s.id) {
            unmatched = 0;
            if (!loop.entered) {
                loop.entered = 1;
                if (s.enter)
                    s.enter();
            }
            if (zk_game.play_state == s.id && !flow_leaving())
                return &s;
        } else if (++unmatched > count) {
            return nullptr;  // a state of another table
        }
        loop.block++;
        loop.entered = 0;
    }
}
