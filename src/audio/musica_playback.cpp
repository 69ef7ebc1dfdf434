// Play, stop, pause and resume: per item, by name, per pool, for both pools.
#include <allegro.h>

#include <cstdio>

#include "audio/mp3_stream.h"
#include "audio/musica.h"
#include "audio/musica_internal.h"
#include "engine/paths.h"

namespace {

constexpr int FOLDER_BUFFER = 512;  // folders are cut to 511 characters

void raise_play(uint8_t pool, musica_item *item)
{
    // A pool without a handler raises nothing. The handler runs last in a play, when volume, pan
    // and flags are already set.
    if (musica_system.event_play[pool])
        musica_system.event_play[pool](item);
}

void raise_stop(uint8_t pool, musica_item *item)
{
    // The handler may unload the item, so callers that still need it go through
    // musica_stop_survives.
    if (musica_system.event_stop[pool])
        musica_system.event_stop[pool](item);
}

// Every play of a sample restarts it from its beginning.
void play_sample(uint8_t pool, musica_item *item, uint8_t volume, uint8_t pan)
{
    // Volume and pan are kept even when the item has no voice; such an item gets no playing flag
    // and raises no event.
    item->volume = volume;
    item->pan = pan;
    if (item->voice == -1)
        return;
    voice_set_position(item->voice, 0);
    voice_set_volume(item->voice, volume);
    voice_set_pan(item->voice, pan);
    voice_start(item->voice);
    // Set before the event, so that a handler which plays the same music again finds its flags set
    // and returns instead of raising the event without end.
    item->flags |= MUSICA_PLAYING;
    raise_play(pool, item);
}

void play_mp3(uint8_t pool, musica_item *item, uint8_t volume, uint8_t pan)
{
    // Only effects come here while playing, since musica_play_hdl turns such music away. The stop
    // rewinds the stream and raises the stop event, which may unload the item.
    if ((item->flags & MUSICA_PLAYING) && !musica_stop_survives(pool, item))
        return;
    item->volume = volume;
    item->pan = pan;
    // Without a stream the item still counts as playing and raises its event, but makes no sound.
    if (item->stream)
        almp3_play_ex_mp3(item->stream, musica_mp3_buffer(pool), musica_mp3_volume(pool, item), pan,
                          MUSICA_MP3_SPEED, musica_mp3_loop(pool));
    item->flags |= MUSICA_PLAYING;
    raise_play(pool, item);
}

musica_item *find(uint8_t pool, const char *name)
{
    return musica_node_get(musica_node_search_name(pool, name));
}

}  // namespace

void musica_play_hdl(uint8_t pool, musica_item *item, uint8_t volume, uint8_t pan)
{
    if (!item || !musica_pool_valid(pool))
        return;
    // Music that plays, fades or waits paused is left as it is.
    if (pool == MUSICA_POOL_MUS && item->flags != 0)
        return;
    // Only effects get this far while paused. The volume and pan passed in are dropped: the resume
    // clears the paused flag and calls back here with the item's own.
    if (item->flags & MUSICA_PAUSED) {
        musica_pause_hdl(pool, item);
        return;
    }
    if (musica_is_sample(item))
        play_sample(pool, item, volume, pan);
    else if (item->type == MUSICA_TYPE_MP3)
        play_mp3(pool, item, volume, pan);
}

void musica_play(uint8_t pool, const char *name, uint8_t volume, uint8_t pan)
{
    if (!name)
        return;
    if (musica_item *item = find(pool, name)) {
        musica_play_hdl(pool, item, volume, pan);
        return;
    }
    // The last choice is for a pool out of range, where musica_load returns null and nothing
    // plays.
    const mwk_file where = pool == MUSICA_POOL_MUS   ? MWK_FILE_MUSIC
                           : pool == MUSICA_POOL_SFX ? MWK_FILE_SFX
                                                     : MWK_FILE_DATA;
    // A writable copy, because musica_load_file turns backslashes into slashes in place.
    char folder[FOLDER_BUFFER];
    std::snprintf(folder, sizeof folder, "%s", mwk_path(where).c_str());
    // A cue that fails to load arrives as null, which musica_play_hdl ignores.
    musica_play_hdl(pool, musica_load(pool, folder, name), volume, pan);
}

void musica_play_pool(uint8_t pool, uint8_t volume, uint8_t pan)
{
    musica_walk_pool(pool, [&](musica_item *item) { musica_play_hdl(pool, item, volume, pan); });
}

void musica_stop_hdl(uint8_t pool, musica_item *item)
{
    if (!item || !musica_pool_valid(pool))
        return;
    // An idle item raises no stop event, so stopping twice is harmless.
    if (!(item->flags & (MUSICA_PLAYING | MUSICA_PAUSED)))
        return;
    if (musica_is_sample(item)) {
        if (item->voice != -1)
            voice_stop(item->voice);
    } else if (item->type == MUSICA_TYPE_MP3) {
        // An MP3 without a stream stops like any other, silently.
        if (item->stream) {
            almp3_stop_mp3(item->stream);
            // The next play then starts from the beginning, not from where the stream was stopped.
            almp3_rewind_mp3(item->stream);
        }
    } else {
        return;  // MIDI never plays
    }
    // Clearing all flags also ends a fade in progress. It comes before the event, so a stop from
    // inside the handler returns at once, and the item is not touched after the event.
    item->flags = 0;
    raise_stop(pool, item);
}

void musica_stop_pool(uint8_t pool)
{
    musica_walk_pool(pool, [&](musica_item *item) { musica_stop_hdl(pool, item); });
}

void musica_stop_all()
{
    musica_stop_pool(MUSICA_POOL_MUS);
    musica_stop_pool(MUSICA_POOL_SFX);
}

void musica_pause_hdl(uint8_t pool, musica_item *item)
{
    if (!item || !musica_pool_valid(pool) || !(item->flags & MUSICA_PLAYING))
        return;
    if (!musica_is_playable(item))
        return;
    if (item->flags & MUSICA_PAUSED) {
        // Resume: a new play with the item's own volume and pan. Paused
        // music is left alone by it and restarts at the next poll.
        item->flags &= ~MUSICA_PAUSED;
        // An effect starts again from its beginning here: a sample's position is set to 0, and a
        // playing MP3 is stopped and rewound first.
        musica_play_hdl(pool, item, static_cast<uint8_t>(item->volume), static_cast<uint8_t>(item->pan));
        return;
    }
    if (musica_is_sample(item)) {
        // Pausing a sample is a full stop, with its stop event, which may unload the item.
        if (!musica_stop_survives(pool, item))
            return;
        // The stop cleared both flags. Playing must be set again too, or the next call would
        // return at the top and never resume.
        item->flags |= MUSICA_PLAYING | MUSICA_PAUSED;
    } else {
        if (item->stream)  // the stream keeps its position
            almp3_stop_mp3(item->stream);
        // Unlike a sample, a paused MP3 raises no stop event and keeps its playing flag.
        item->flags |= MUSICA_PAUSED;
    }
}

void musica_pause_pool(uint8_t pool)
{
    musica_walk_pool(pool, [&](musica_item *item) { musica_pause_hdl(pool, item); });
}
