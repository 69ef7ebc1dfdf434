// The sound calls of the states: effects at pan 127 while Sfx is on, music
// started at volume 0 (the music pool fades it in) while Music is on.
#include "audio/musica.h"
#include "engine/system.h"
#include "flow/flow.h"

static int setting_on(const int32_t mwk_settings::*field)
{
    return mwk_system.settings && mwk_system.settings->*field != 0;
}

void flow_sfx(const char *cue, uint8_t volume)
{
    if (!flow.headless && setting_on(&mwk_settings::sfx))
        musica_play(MUSICA_POOL_SFX, cue, volume, 127);
}

void flow_music(const char *cue)
{
    if (setting_on(&mwk_settings::music))
        flow_music_always(cue);
}

void flow_music_always(const char *cue)
{
    if (!flow.headless)
        musica_play(MUSICA_POOL_MUS, cue, 0, 127);
}

void flow_poll_pools()
{
    if (flow.headless)
        return;
    musica_poll_pool(MUSICA_POOL_SFX);
    musica_poll_pool(MUSICA_POOL_MUS);
}

void flow_poll_sfx()
{
    if (!flow.headless)
        musica_poll_pool(MUSICA_POOL_SFX);
}

void flow_poll_audio()
{
    if (!flow.headless)
        musica_poll();
}

void flow_fade_out_all()
{
    if (!flow.headless && mwk_system.settings)
        musica_fade_out_all(mwk_system.settings->resource_flushing);
}

void flow_stop_all()
{
    if (!flow.headless)
        musica_stop_all();
}

void flow_stop_music()
{
    if (!flow.headless)
        musica_stop_pool(MUSICA_POOL_MUS);
}
