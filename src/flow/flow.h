// The game flow's own record and the pieces its states are built from: the
// pass with its timing, the fade to white, the audio and OpenGL calls the
// states make, and the table of states that main's loop and the simulator run.
#pragma once

#include <cstdint>

#include "engine/settings.h"

// Values main keeps across states, and the way the flow is driven.
struct flow_record {
    float level_zoom;          // spread of the cube: 20.0 at a level's start, easing to 1.0
    float end_spin;            // extra turn of the cube during the level end, degrees
    uint32_t start_score;      // the score (pending points included) when the level was entered
    float view_dist;           // camera distance of the current level
    int32_t name_len;          // letters typed in the name entry
    int32_t name_entry;        // 1 while the name entry is shown
    int8_t mode;               // ZK_UPDATE / ZK_DRAW for the cube pass of this pass
    uint32_t steps;            // logic steps taken since the program started

    // Snapshots taken when an option screen is opened (RESET CHANGES, F1).
    int32_t snap_music, snap_sfx;
    int32_t snap_detail, snap_aggressive_task, snap_fullscreen, snap_block_symbols;
    int32_t snap_controls[MWK_CONTROL_COUNT];

    // Headless: no window, no timer, no sound. Every pass runs exactly one
    // logic step and counts pending points as the 60 Hz timer would; frames
    // are decided but never drawn, and the loop never rests.
    int headless;
    // Loads level n into zk_game; zk_load_level in the game.
    int (*load_level)(int n);
};

extern flow_record flow;

// One state of the program: its entry actions and one pass of its loop.
struct flow_state {
    int8_t id;
    void (*enter)();
    void (*pass)();
};

// The states in the fixed order main's loop visits them.
constexpr int FLOW_STATE_COUNT = 9;
extern const flow_state flow_states[FLOW_STATE_COUNT];
const flow_state *flow_state_find(int8_t id);

// Where main's loop stands between two passes: the block it is in (or
// FLOW_STATE_COUNT at the end of a cycle) and whether that block's entry
// actions have run.
struct flow_loop {
    int block = FLOW_STATE_COUNT;
    int entered = 0;
};
// Runs main's loop up to its next pass, entering on the way every state it
// comes to, exactly as the loop does: the state whose pass is next, or
// nullptr once play_state is STATE_EXIT. Nothing runs when the loop already
// stands before a pass of the current state.
const flow_state *flow_loop_next(flow_loop &loop);
// main's loop: the state blocks in order until STATE_EXIT or flow_leaving(). The simulator
// drives the same loop pass by pass through flow_loop_next.
void flow_run();

// The pass (pass.cpp).
constexpr float FLOW_FRAME_MS = 16.666666666666668f;
constexpr float FLOW_TWO_PI = 6.283185307179586f;
constexpr float FLOW_PI = 3.141592653589793f;
void sys_rest(int8_t threshold);
int flow_take_tick();          // 1 when a logic step is due (and consumes it)
// 1 once the game was asked to end from outside (close button, SIGTERM,
// SIGINT): every loop of the flow ends and main shuts the engine down.
int flow_leaving();
int flow_frame_due();          // 1 when this pass will draw (always, headless)
int flow_draws_pictures();     // 1 when this pass really draws with OpenGL
void flow_frame_or_skip(void (*draw)(), void (*undrawn)());
void flow_fade_to_white(void (*extra_step)(), void (*draw)());
void flow_curtain_white(float strength);

// The picture (frame.cpp). No-ops when headless.
void cyclestart();
void cycleend();
void fade_curtain();
void flow_gl_clear_colour(float r, float g, float b);
void flow_gl_depth_test(int on);
void flow_gl_fog(float start, float end);
void flow_gl_rotate(float degrees, float x, float y, float z);
void flow_gl_blend_off();
void flow_gl_ending_view();

// Sound (audio.cpp). Effects only while Sfx is on, music only while Music
// is on; nothing at all when headless.
void flow_sfx(const char *cue, uint8_t volume = 255);
void flow_music(const char *cue);
void flow_music_always(const char *cue);
void flow_poll_pools();
void flow_poll_sfx();
void flow_fade_out_all();
void flow_stop_all();
void flow_stop_music();
void flow_poll_audio();

// The score pair, changed indivisibly against the 60 Hz transfer.
uint32_t zk_score_total();
void zk_score_set(uint32_t total);

// Button helpers.
int flow_pressed(uint32_t mask);
void flow_release(uint32_t mask);

// States (one file each concern).
void intro_enter();
void intro_pass();
void title_enter();
void title_pass();
void ending_enter();
void ending_pass();
void menu_enter();
void menu_pass();
void level_start_enter();
void level_start_pass();
void play_enter();
void play_pass();
void pause_enter();
void pause_pass();
void level_end_enter();
void level_end_pass();
void game_over_enter();
void game_over_pass();

// Logic pieces the tests and the simulator call directly.
void play_step();
void play_input();
void play_hold_clock_during_zoom();
void level_start_step();
// 1 once the level banner takes Ok or Cancel: the curtain has cleared.
int level_start_ready();
void level_end_step();
void level_end_input();
void game_over_step();
void game_over_input();
void menu_step();
void menu_input();
void menu_frame_before();
void menu_frame_after();
void menu_key_capture();
void pause_input();
