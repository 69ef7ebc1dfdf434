// The sound and music manager: cues played by name from two pools.
#pragma once

#include <cstdint>

#include "engine/list.h"

enum : uint8_t {
    MUSICA_POOL_MUS = 0,
    MUSICA_POOL_SFX = 1,
    MUSICA_POOLS = 2,
};

struct musica_item;

struct musica_system_record {
    mwk_ll_node *pool[MUSICA_POOLS];
    uint8_t volume[MUSICA_POOLS];          // requested pool volume, 0..255
    uint8_t volume_applied[MUSICA_POOLS];  // last volume applied to MP3 streams
    void (*event_stop[MUSICA_POOLS])(musica_item *);
    void (*event_play[MUSICA_POOLS])(musica_item *);
};

extern musica_system_record musica_system;

int musica_init();
void musica_exit();
void musica_play(uint8_t pool, const char *name, uint8_t volume, uint8_t pan);
void musica_poll();
void musica_poll_pool(uint8_t pool);
void musica_stop_all();
void musica_stop_pool(uint8_t pool);
void musica_fade_out_all(int stop);
