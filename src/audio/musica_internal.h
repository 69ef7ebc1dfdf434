// Helpers shared by the files of the audio manager; not for other modules.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/musica.h"

// Whether Allegro's WAV loader may be given the file at `path`: no data
// chunk it would reach claims more than the file holds, and it would reach
// one at most (musica_wav.cpp).
bool musica_wav_loadable(const char *path);

inline bool musica_pool_valid(uint8_t pool) { return pool < MUSICA_POOLS; }

inline bool musica_is_sample(const musica_item *item)
{
    return item->type == MUSICA_TYPE_WAV || item->type == MUSICA_TYPE_VOC;
}

// Samples and MP3 streams; MIDI items never sound.
inline bool musica_is_playable(const musica_item *item)
{
    return musica_is_sample(item) || item->type == MUSICA_TYPE_MP3;
}

inline bool musica_listed(uint8_t pool, musica_item *item)
{
    return musica_node_search_item(pool, item) != nullptr;
}

// Runs an operation that may stop the item (and so unload it through its
// pool's stop event); false when the item is gone, so that the caller
// touches it no more. Stop events unload only items their pool holds.
template <class F>
bool musica_survives(uint8_t pool, musica_item *item, F &&operation)
{
    bool listed = musica_listed(pool, item);
    operation();
    return !listed || musica_listed(pool, item);
}

inline bool musica_stop_survives(uint8_t pool, musica_item *item)
{
    return musica_survives(pool, item, [&] { musica_stop_hdl(pool, item); });
}

// Calls f for every item of the pool, front to back. Any stop inside f may
// unload items (its own or, through the music play event, others), so the
// walk runs over a copy of the list and skips what is gone by its turn.
template <class F>
void musica_walk_pool(uint8_t pool, F &&f)
{
    if (!musica_pool_valid(pool))
        return;
    std::vector<musica_item *> items;
    for (mwk_ll_node *n = musica_system.pool[pool]; n; n = n->next)
        items.push_back(musica_node_get(n));
    for (musica_item *item : items)
        if (musica_listed(pool, item))
            f(item);
}

// Volume of an MP3 stream: the item's volume scaled by the pool volume last
// applied, truncated.
inline int musica_mp3_volume(uint8_t pool, const musica_item *item)
{
    return static_cast<int>(item->volume * (musica_system.volume_applied[pool] / 255.0));
}

inline int musica_mp3_buffer(uint8_t pool)
{
    return pool == MUSICA_POOL_MUS ? MUSICA_MP3_BUFFER_MUS : MUSICA_MP3_BUFFER_SFX;
}

inline int musica_mp3_loop(uint8_t pool) { return pool == MUSICA_POOL_MUS ? 1 : 0; }
