#include "game/game.h"

#include "engine/system.h"

zk_game_record zk_game;

void zk_game_restore(const zk_game_record &from)
{
    zk_game_record with = from;
    with.level = zk_game.level;
    zk_game = with;
}

void zk_switchhandler_out()
{
    // Parked in the background: yield the processor at every chance and
    // freeze level play behind the pause box. A second switch-out keeps the
    // value parked by the first.
    mwk_settings *s = mwk_system.settings;
    if (s && zk_game.task_parked.exchange(1) == 0) {
        zk_game.saved_task_mode = mwk_settings_task(s);
        mwk_settings_set_task(s, 0);
    }
    int8_t playing = STATE_PLAY;
    zk_game.play_state.compare_exchange_strong(playing, STATE_PAUSE);
}

void zk_switchhandler_in()
{
    // Only a parked value comes back: a switch-in without a switch-out
    // before it leaves the setting alone.
    mwk_settings *s = mwk_system.settings;
    if (s && zk_game.task_parked.exchange(0) == 1)
        mwk_settings_set_task(s, zk_game.saved_task_mode);
}
