// Fades, the music crossfade, and the per-tick poll that steps fades and
// feeds MP3 streams. One poll is one volume step.
#include <allegro.h>

#include "audio/mp3_stream.h"
#include "audio/musica.h"
#include "audio/musica_internal.h"

namespace {

// Fade-ins end here. From 0 the volume needs 255 polls to reach it, and the poll after that drops
// the fade flag.
constexpr int MAX_VOLUME = 255;

musica_item *find(uint8_t pool, const char *name)
{
    return musica_node_get(musica_node_search_name(pool, name));
}

void apply_volume(uint8_t pool, musica_item *item)
{
    // A sample's voice gets the item volume as it is; only MP3 streams are scaled by the pool
    // volume. Item volume 128 under an applied pool volume of 128 gives 64.
    if (musica_is_sample(item)) {
        if (item->voice != -1)
            voice_set_volume(item->voice, item->volume);
    } else if (item->stream) {
        almp3_adjust_mp3(item->stream, musica_mp3_volume(pool, item), item->pan, MUSICA_MP3_SPEED,
                         musica_mp3_loop(pool));
    }
}

void end_fade_out(uint8_t pool, musica_item *item)
{
    // The fade flags go before the pause because pausing an MP3 keeps its other flags, and a
    // leftover one would act again after a resume.
    item->flags &= ~MUSICA_FADE_OUT;
    if (item->flags & MUSICA_FADE_TO_PAUSE) {
        item->flags &= ~MUSICA_FADE_TO_PAUSE;
        musica_pause_hdl(pool, item);
    } else {
        musica_stop_hdl(pool, item);
    }
}

// One fade step. False when a fade-out ended here (the item is paused,
// stopped or even unloaded, and the poll goes no further).
bool step_fade(uint8_t pool, musica_item *item)
{
    if (item->flags & MUSICA_FADE_IN) {
        // The flag falls one poll after the last step: 254 becomes 255 on one poll, and the next
        // only ends the fade.
        if (item->volume >= MAX_VOLUME) {
            item->flags &= ~MUSICA_FADE_IN;
        } else {
            ++item->volume;
            apply_volume(pool, item);
        }
    } else if (item->flags & MUSICA_FADE_OUT) {
        // The step to 0 and the end of the fade are separate polls, so a fade-out from volume 3
        // ends on the fourth.
        if (item->volume > 0) {
            --item->volume;
            apply_volume(pool, item);
        } else {
            end_fade_out(pool, item);
            return false;
        }
    }
    return true;
}

void restart_music(uint8_t pool, musica_item *item)
{
    // Without the rewind a stream restarted just before its end would play only its last frames.
    almp3_rewind_mp3(item->stream);
    almp3_play_ex_mp3(item->stream, musica_mp3_buffer(pool), musica_mp3_volume(pool, item), item->pan,
                      MUSICA_MP3_SPEED, 1);
}

void poll_mp3(uint8_t pool, musica_item *item)
{
    if (!step_fade(pool, item))
        return;
    // The new pool volume is recorded before it is applied, because musica_mp3_volume reads
    // volume_applied and would otherwise scale by the old value.
    if (musica_system.volume[pool] != musica_system.volume_applied[pool]) {
        musica_system.volume_applied[pool] = musica_system.volume[pool];
        apply_volume(pool, item);
    }
    if (!item->stream)
        return;
    int r = almp3_poll_mp3(item->stream);
    // Not playing also covers music just resumed from a pause: its stream was stopped while the
    // item kept its playing flag, so it starts again from the beginning here.
    if (r == ALMP3_POLL_PLAYJUSTFINISHED || r == ALMP3_POLL_NOTPLAYING) {
        if (pool != MUSICA_POOL_MUS) {
            // The stop event may unload the item, so nothing may touch it after this call.
            musica_stop_hdl(pool, item);
            return;
        }
        restart_music(pool, item);
    }
    // Music loops from a few frames before its end, without running out.
    if (pool == MUSICA_POOL_MUS &&
        almp3_get_length_frames_mp3(item->stream) - almp3_get_pos_frames_mp3(item->stream) <=
            MUSICA_MUS_LOOP_FRAMES)
        restart_music(pool, item);
}

}  // namespace

void musica_fade_in_hdl(uint8_t pool, musica_item *item, uint8_t pan)
{
    if (!item || !musica_pool_valid(pool))
        return;
    // An item already playing turns round at its present volume: a fade-out caught at 90 climbs
    // again from 90. An idle one starts from 0.
    int v = (item->flags & MUSICA_PLAYING) ? item->volume : 0;
    if (item->flags & MUSICA_PAUSED) {
        v = item->volume;
        // On a paused item this call is the resume. It can stop an effect first, and so unload it.
        if (!musica_survives(pool, item, [&] { musica_pause_hdl(pool, item); }))
            return;
    }
    item->flags &= ~MUSICA_FADE_OUT;
    if (!musica_is_playable(item))
        return;
    item->volume = v;
    // Music already playing is left alone by this call and goes on without a break, while an
    // effect restarts from its beginning at volume v.
    if (!musica_survives(pool, item, [&] { musica_play_hdl(pool, item, static_cast<uint8_t>(v), pan); }))
        return;
    // A sample without a voice never gets the playing flag, so it gets no fade either.
    if (item->flags & MUSICA_PLAYING)
        item->flags |= MUSICA_FADE_IN;
}

void musica_fade_in_pool(uint8_t pool, uint8_t pan)
{
    musica_walk_pool(pool, [&](musica_item *item) { musica_fade_in_hdl(pool, item, pan); });
}

void musica_fade_out_hdl(uint8_t pool, musica_item *item, uint8_t stop)
{
    if (!item || !musica_pool_valid(pool) || !(item->flags & MUSICA_PLAYING))
        return;
    if (item->flags & MUSICA_PAUSED) {
        // A paused item is silent and the poll skips it, so a fade would never end. It is stopped
        // at once, even when the caller asked for a pause.
        musica_stop_hdl(pool, item);
        return;
    }
    // step_fade looks at the fade-in first, so with both flags set the volume would rise to 255
    // before it began to fall.
    item->flags &= ~MUSICA_FADE_IN;
    if (!musica_is_playable(item))
        return;
    item->flags |= MUSICA_FADE_OUT;
    if (!stop)
        item->flags |= MUSICA_FADE_TO_PAUSE;
}

void musica_fade_out(uint8_t pool, const char *name, uint8_t stop) { musica_fade_out_hdl(pool, find(pool, name), stop); }

void musica_fade_out_pool(uint8_t pool, uint8_t stop)
{
    musica_walk_pool(pool, [&](musica_item *item) { musica_fade_out_hdl(pool, item, stop); });
}

void musica_fade_out_all(int stop)
{
    // A plain cast to uint8_t would turn 256 into 0, and so a stop into a pause.
    uint8_t s = stop ? 1 : 0;
    musica_fade_out_pool(MUSICA_POOL_MUS, s);
    musica_fade_out_pool(MUSICA_POOL_SFX, s);
}

// The crossfade: everything in the music pool fades out to a stop, then the
// new item is taken off that fade and fades in from its start volume.
void musica_pool_mus_event_play(musica_item *item)
{
    if (!item)
        return;
    // The fade-out stops paused items at once, which may unload the new one. If it is already
    // playing, the fade-in does not play it again, so no second play event is raised.
    if (musica_survives(MUSICA_POOL_MUS, item, [] { musica_fade_out_pool(MUSICA_POOL_MUS, 1); }))
        musica_fade_in_hdl(MUSICA_POOL_MUS, item, static_cast<uint8_t>(item->pan));
}

void musica_poll_hdl(uint8_t pool, musica_item *item)
{
    if (!item || !musica_pool_valid(pool))
        return;
    if (!(item->flags & MUSICA_PLAYING) || (item->flags & MUSICA_PAUSED))
        return;
    if (musica_is_sample(item))
        step_fade(pool, item);
    else if (item->type == MUSICA_TYPE_MP3)
        poll_mp3(pool, item);
}

void musica_poll_pool(uint8_t pool)
{
    musica_walk_pool(pool, [&](musica_item *item) { musica_poll_hdl(pool, item); });
}

void musica_poll()
{
    musica_poll_pool(MUSICA_POOL_MUS);
    musica_poll_pool(MUSICA_POOL_SFX);
}
