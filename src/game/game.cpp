#include "game/game.h"

#include "audio/musica.h"
#include "engine/system.h"

zk_game_record zk_game;

void zk_switchhandler_out()
{
    // Parked in the background: yield the processor at every chance and
    // freeze level play behind the pause box.
    if (mwk_system.settings) {
        zk_game.saved_task_mode = mwk_system.settings->aggressive_task;
        mwk_system.settings->aggressive_task = 0;
    }
    int8_t playing = STATE_PLAY;
    zk_game.play_state.compare_exchange_strong(playing, STATE_PAUSE);
}

void zk_switchhandler_in()
{
    if (mwk_system.settings)
        mwk_system.settings->aggressive_task = zk_game.saved_task_mode;
}

void zk_sfx(const char *name)
{
    const mwk_settings *s = mwk_system.settings;
    if (s && s->sfx)
        musica_play(MUSICA_POOL_SFX, name, 255, 127);
}
