// The manager's record, its items, the two pool lists, the stop events that
// unload large items, and the start and end of the manager.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "audio/mp3_stream.h"
#include "audio/musica.h"
#include "audio/musica_internal.h"
#include "engine/system.h"

// Keeps the one record through which the manager reaches its pools and events, and governs how
// long an item lives. Items start zeroed, are pushed to the front of a pool, and are found again
// by name or by address. Stopping and unloading are entwined: a stop event may destroy the item,
// and musica_destroy_item itself stops the item first, so it must check that the item is still
// there. musica_init has to run before the events can fire, and musica_exit unhooks them last.
musica_system_record musica_system;

namespace {

bool resource_flushing()
{
    // Without a settings record flushing counts as off, and stopped items stay loaded.
    return mwk_system.settings && mwk_system.settings->resource_flushing != 0;
}

// Users of the data go before the data: the voice before its sample, and the MP3 decoder before
// the file image it reads from. An item whose type is still 0 has nothing released.
void release_data(musica_item *item)
{
    if (musica_is_sample(item)) {
        if (item->voice != -1)
            deallocate_voice(item->voice);
        if (item->data)
            destroy_sample(static_cast<SAMPLE *>(item->data));
    } else if (item->type == MUSICA_TYPE_MIDI) {
        if (item->data)
            destroy_midi(static_cast<MIDI *>(item->data));
    } else if (item->type == MUSICA_TYPE_MP3) {
        almp3_destroy_mp3(item->stream);
        std::free(item->data);
    }
    item->voice = -1;
    item->stream = nullptr;
    item->data = nullptr;
}

// Small items stay; large ones (and those of unknown size) go when resource
// flushing is on. Only an item that the pool holds is unloaded.
void unload_if_large(uint8_t pool, musica_item *item)
{
    // A size of 65536 stays; 65537, or 0 for unknown, may go. After the destroy call below the
    // item is freed, so callers must not use it again.
    if (!item || (item->size >= 1 && item->size <= MUSICA_KEEP_SIZE))
        return;
    if (resource_flushing() && musica_listed(pool, item))
        musica_destroy_item(pool, item);
}

}  // namespace

int musica_init()
{
    // The lists are dropped without freeing anything, so the pools must be empty by now, as
    // musica_exit leaves them. The effects pool gets no play event; its slot stays null.
    for (int p = 0; p < MUSICA_POOLS; ++p) {
        musica_system.pool[p] = nullptr;
        musica_system.event_stop[p] = nullptr;
        musica_system.event_play[p] = nullptr;
    }
    musica_system.event_stop[MUSICA_POOL_MUS] = musica_pool_mus_event_stop;
    musica_system.event_play[MUSICA_POOL_MUS] = musica_pool_mus_event_play;
    musica_system.event_stop[MUSICA_POOL_SFX] = musica_pool_sfx_event_stop;
    return 1;
}

void musica_exit()
{
    musica_stop_all();
    for (uint8_t p = 0; p < MUSICA_POOLS; ++p)
        while (mwk_ll_node *front = musica_system.pool[p]) {
            // Each pass must shorten the list or the loop would not end. musica_destroy_item
            // returns at once on null, so a node without an item is popped directly.
            if (musica_item *item = musica_node_get(front))
                musica_destroy_item(p, item);
            else
                musica_node_pop(p, front);
        }
    for (int p = 0; p < MUSICA_POOLS; ++p) {
        musica_system.pool[p] = nullptr;
        musica_system.event_stop[p] = nullptr;
        musica_system.event_play[p] = nullptr;
    }
}

musica_item *musica_create_item()
{
    musica_item *item = static_cast<musica_item *>(std::calloc(1, sizeof(musica_item)));
    // Zero is a valid Allegro voice number, so the zeroed memory alone would not mean "no voice".
    if (item)
        item->voice = -1;
    return item;
}

void musica_destroy_item(uint8_t pool, musica_item *item)
{
    if (!item)
        return;
    // If the stop event has already unloaded the item, going on would free it twice. An item that
    // is in no list counts as surviving and is released below.
    if (!musica_stop_survives(pool, item))
        return;
    release_data(item);
    // Both pools are searched, whichever was passed in, so that neither keeps a node pointing at
    // freed memory.
    for (uint8_t p = 0; p < MUSICA_POOLS; ++p)
        if (mwk_ll_node *node = musica_node_search_item(p, item))
            musica_node_pop(p, node);
    std::free(item->name);
    std::free(item);
}

int musica_node_push(uint8_t pool, musica_item *item)
{
    if (!musica_pool_valid(pool))
        return 0;
    // The node holds the caller's pointer, not a copy. When 0 is returned the item is in no new
    // list and still belongs to the caller.
    mwk_ll_node *node = mwk_ll_create_node(item);
    if (!node)
        return 0;
    musica_system.pool[pool] = mwk_ll_add_first(musica_system.pool[pool], node);
    return 1;
}

void musica_node_pop(uint8_t pool, mwk_ll_node *node)
{
    if (musica_pool_valid(pool) && node)
        musica_system.pool[pool] = mwk_ll_remove_node(musica_system.pool[pool], node);
}

musica_item *musica_node_get(mwk_ll_node *node)
{
    return node ? static_cast<musica_item *>(node->data) : nullptr;
}

mwk_ll_node *musica_node_search_name(uint8_t pool, const char *name)
{
    if (!musica_pool_valid(pool) || !name)
        return nullptr;
    // The match is exact, including case. As new items go to the front, the latest of two with the
    // same name is found.
    for (mwk_ll_node *n = musica_system.pool[pool]; n; n = n->next) {
        musica_item *item = musica_node_get(n);
        if (item && item->name && std::strcmp(item->name, name) == 0)
            return n;
    }
    return nullptr;
}

mwk_ll_node *musica_node_search_item(uint8_t pool, musica_item *item)
{
    if (!musica_pool_valid(pool) || !item)
        return nullptr;
    // Only addresses are compared and the item is never read, so musica_listed can ask about one
    // that has already been freed.
    for (mwk_ll_node *n = musica_system.pool[pool]; n; n = n->next)
        if (n->data == item)
            return n;
    return nullptr;
}

int musica_exists(const char *path)
{
    if (!path)
        return 0;
    // Tests by opening for reading, so a file that exists but may not be read gives 0.
    FILE *f = std::fopen(path, "r");
    if (!f)
        return 0;
    std::fclose(f);
    return 1;
}

char *musica_string_copy(const char *text)
{
    if (!text)
        return nullptr;
    // The extra byte carries the terminator. The copy comes from malloc, to match the std::free of
    // the name in musica_destroy_item.
    size_t n = std::strlen(text) + 1;
    char *copy = static_cast<char *>(std::malloc(n));
    if (copy)
        std::memcpy(copy, text, n);
    return copy;
}

// Stop events receive no pool number, so each pool has its own function that supplies it.
void musica_pool_mus_event_stop(musica_item *item) { unload_if_large(MUSICA_POOL_MUS, item); }
void musica_pool_sfx_event_stop(musica_item *item) { unload_if_large(MUSICA_POOL_SFX, item); }
