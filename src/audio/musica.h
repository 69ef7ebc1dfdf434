// The sound and music manager: cues played by name from two pools.
// It runs on the main loop's thread only and reports nothing: every failure
// shows as an empty result and the cue does not sound.
#pragma once

#include <cstdint>

#include "engine/list.h"

struct ALMP3_MP3;

enum : uint8_t {
    MUSICA_POOL_MUS = 0,
    MUSICA_POOL_SFX = 1,
    MUSICA_POOLS = 2,
};

enum : uint8_t {
    MUSICA_TYPE_MIDI = 5,
    MUSICA_TYPE_WAV = 6,
    MUSICA_TYPE_VOC = 7,
    MUSICA_TYPE_MP3 = 8,
};

// Play state bits of an item; 0 when stopped.
enum : int {
    MUSICA_PLAYING = 1,        // started and not stopped (stays while paused or fading)
    MUSICA_PAUSED = 2,         // always together with MUSICA_PLAYING
    MUSICA_FADE_IN = 4,        // volume rises by one each poll
    MUSICA_FADE_OUT = 8,       // volume falls by one each poll
    MUSICA_FADE_TO_PAUSE = 32, // a fade-out that reaches 0 pauses instead of stopping
};

enum : int {
    MUSICA_MP3_BUFFER_MUS = 64738,  // output ring of a music stream, bytes
    MUSICA_MP3_BUFFER_SFX = 32768,  // output ring of an effect stream, bytes
    MUSICA_MP3_SPEED = 1000,        // normal speed, thousandths
    MUSICA_MUS_LOOP_FRAMES = 7,     // music restarts this many MP3 frames before its end
    MUSICA_KEEP_SIZE = 65536,       // items of 1..this many bytes survive resource flushing
};

struct musica_item {
    void *data;          // SAMPLE (WAV, VOC), MIDI, or the whole MP3 file image
    int flags;
    int volume;          // 0..255
    int pan;             // 0..255
    uint8_t type;        // MUSICA_TYPE_*, 0 until loaded
    int voice;           // reserved at load for a sample, -1 for none
    ALMP3_MP3 *stream;   // decoder over data, MP3 only
    char *name;          // own copy, the lookup key
    int size;            // file size in bytes at load time
};

struct musica_system_record {
    mwk_ll_node *pool[MUSICA_POOLS];       // items, newest first
    uint8_t volume[MUSICA_POOLS];          // requested pool volume, 0..255
    uint8_t volume_applied[MUSICA_POOLS];  // last volume applied to MP3 streams
    void (*event_stop[MUSICA_POOLS])(musica_item *);
    void (*event_play[MUSICA_POOLS])(musica_item *);
};

extern musica_system_record musica_system;

// Start and end of the manager.
int musica_init();
void musica_exit();

// Items, pools and lookup.
musica_item *musica_create_item();
void musica_destroy_item(uint8_t pool, musica_item *item);
int musica_node_push(uint8_t pool, musica_item *item);
void musica_node_pop(uint8_t pool, mwk_ll_node *node);
musica_item *musica_node_get(mwk_ll_node *node);
mwk_ll_node *musica_node_search_name(uint8_t pool, const char *name);
mwk_ll_node *musica_node_search_item(uint8_t pool, musica_item *item);
int musica_exists(const char *path);
char *musica_string_copy(const char *text);
void musica_pool_mus_event_stop(musica_item *item);
void musica_pool_sfx_event_stop(musica_item *item);
void musica_pool_mus_event_play(musica_item *item);

// Loading.
musica_item *musica_load(uint8_t pool, char *folder, const char *name);
musica_item *musica_load_file(char *folder, const char *name);
musica_item *musica_load_sample(const char *path, uint8_t type);
musica_item *musica_load_midi(const char *path);
musica_item *musica_load_mp3(const char *path);

// Playback: per item, by name (musica_play loads on demand; the fade-out
// takes loaded items only), per pool, and for both pools.
void musica_play_hdl(uint8_t pool, musica_item *item, uint8_t volume, uint8_t pan);
void musica_play(uint8_t pool, const char *name, uint8_t volume, uint8_t pan);
void musica_play_pool(uint8_t pool, uint8_t volume, uint8_t pan);

void musica_stop_hdl(uint8_t pool, musica_item *item);
void musica_stop_pool(uint8_t pool);
void musica_stop_all();

void musica_pause_hdl(uint8_t pool, musica_item *item);
void musica_pause_pool(uint8_t pool);

// Fades and polling: one volume step per poll.
void musica_fade_in_hdl(uint8_t pool, musica_item *item, uint8_t pan);
void musica_fade_in_pool(uint8_t pool, uint8_t pan);

// stop not 0: stop when the fade ends; 0: pause then.
void musica_fade_out_hdl(uint8_t pool, musica_item *item, uint8_t stop);
void musica_fade_out(uint8_t pool, const char *name, uint8_t stop);
void musica_fade_out_pool(uint8_t pool, uint8_t stop);
void musica_fade_out_all(int stop);

void musica_poll_hdl(uint8_t pool, musica_item *item);
void musica_poll_pool(uint8_t pool);
void musica_poll();

// Registers subsystem 8 with the engine: Allegro's sound with this manager
// on top (musica_init), removed in the reverse order.
void musica_register_subsystem();
