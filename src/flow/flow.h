// The game flow's own record and the pieces its states are built from: the
// pass with its timing, the fade to white, the pictures, sound and OpenGL
// calls the states make, and the table of states that main's loop and the
// simulator run.
#pragma once

#include <cstdint>

#include "engine/settings.h"

struct zk_level_sight;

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

    // The pace of the frames: a pass draws only when a logic step ran since
    // the last frame, and between frames the loop sleeps until the next tick.
    uint8_t step_tick;         // the timer's tick value the latest step took (engine/timers.h)
    uint32_t steps_since_frame;
    int8_t pass_frame;         // this pass's decision on its frame (FLOW_PASS_*)
    int8_t pass_stepped;       // a step ran in this pass
    int8_t background;         // 0 in front, 1 behind another window, 2 unmapped or minimised
    uint32_t frames;           // frames drawn since the program started
    uint32_t frames_repeated;  // of those, frames drawn with no step since the one before
    uint32_t steps_undrawn;    // steps followed by the next step before any frame

    // Snapshots taken when an option screen is opened (RESET CHANGES, F1).
    int32_t snap_music, snap_sfx;
    int32_t snap_detail, snap_aggressive_task, snap_fullscreen, snap_block_symbols, snap_language;
    int32_t snap_controls[MWK_CONTROL_COUNT];
    int32_t snap_pad[MWK_CONTROL_COUNT];  // the controller buttons, beside the keys
    // 1 from a key capture ended with F1 to the controls screen's next frame,
    // which puts the snapshot of the controls back.
    int32_t controls_restore_due;

    // Headless: no window, no timer, no sound. Every pass runs exactly one
    // logic step and counts pending points as the 60 Hz timer would; frames
    // are decided but never drawn, and the loop never rests.
    int headless;
    // Headless, a game that was cut short (its program closed mid-game) is
    // played to the step it ended at, `last_step` as counted in `steps`: a
    // logic step asked for after it is not taken, and the game is asked to
    // end there (`cut_reached`), as the close button or a signal asked it.
    int8_t cut_short;
    int8_t cut_reached;
    uint32_t last_step;
    // Loads level n into zk_game; zk_load_level in the game.
    int (*load_level)(int n);
};

extern flow_record flow;

// A pass's decision on its frame. IDLE: decided with no step to show, so
// that a tick coming later in the pass waits for the next one.
enum : int8_t { FLOW_PASS_UNDECIDED = 0, FLOW_PASS_DRAWS, FLOW_PASS_UNDRAWN, FLOW_PASS_IDLE };

// The pictures of the states of a level (level start, play, pause, level
// end, game over); flow_draw_picture names them to the outputs.
enum : int8_t {
    FLOW_PICTURE_LEVEL_START = 0,
    FLOW_PICTURE_PLAY,
    FLOW_PICTURE_HUD,         // the overlays alone: the pause box, the curtain closing over a level
    FLOW_PICTURE_LEVEL_END,
    FLOW_PICTURE_GAME_OVER,
};

// Everything the states of a level show and play goes out through here. The
// game installs its pictures, OpenGL and sound (flow_output_install,
// flow/outputs.h); the simulator and the level checker install nothing, so
// the same states run there unseen and unheard, and link no drawing and no
// sound.
struct flow_output_record {
    void (*frame_start)();          // clears the picture, sets the camera
    void (*frame_end)();            // shows it
    void (*draw)(int8_t picture);
    void (*curtain)();              // the fade curtain over the picture
    void (*clear_colour)(float r, float g, float b);
    void (*depth_test)(int on);
    void (*fog)(float start, float end);
    void (*sfx)(const char *cue, uint8_t volume);  // at pan 127
    void (*music)(const char *cue);                // fades in from volume 0
    void (*poll_pools)();
    void (*poll_sfx)();
    void (*poll_audio)();
    void (*fade_out_all)(int32_t flushing);
    void (*stop_all)();
    void (*stop_music)();
    // Between two passes: follows the window as the desktop changed it
    // (its size, full screen), and answers where it stands: 0 in front, 1
    // behind another window that holds the focus, 2 unmapped or minimised.
    int (*follow_window)();
};

extern flow_output_record flow_output;

// The picture of a state, when the outputs draw any.
void flow_draw_picture(int8_t picture);
// The cube's step of this pass (flow.mode has ZK_UPDATE and `allowed` is
// not 0), then the cues of the rules played. A pass that draws keeps the
// sight of the step for its picture.
void flow_advance_cube(int allowed = 1);
// That sight, or NULL when this pass took none (the picture then shows the
// cube as it stands).
const zk_level_sight *flow_cube_sight();

// One state of the program: its entry actions and one pass of its loop.
struct flow_state {
    int8_t id;
    void (*enter)();
    void (*pass)();
};

// Every state, in the fixed order main's loop visits them. The states of a
// level are here whole, with the entries of the menu and the ending they
// lead to; the screens around the levels (the intro's and the title's
// entries, and the passes of the intro, title, menu and ending) are the
// game's, which flow_screens_install (flow/outputs.h) puts in. Without them,
// as in the simulator, those states are reached but never passed.
constexpr int FLOW_STATE_COUNT = 9;
extern flow_state flow_states[FLOW_STATE_COUNT];

// Where main's loop stands between two passes: the block it is in (or
// FLOW_STATE_COUNT at the end of a cycle) and whether that block's entry
// actions have run.
struct flow_loop {
    int block = FLOW_STATE_COUNT;
    int entered = 0;
};
// Runs main's loop up to its next pass, entering on the way every state it
// comes to, exactly as the loop does: the state whose pass is next (its
// pass may be missing, see flow_states), or nullptr once play_state is
// STATE_EXIT or a state the table does not hold. Nothing runs when the loop
// already stands before a pass of the current state. main's loop and the
// simulator drive the game pass by pass through it.
const flow_state *flow_loop_next(flow_loop &loop);

// The pass (pass.cpp).
constexpr float FLOW_FRAME_MS = 16.666666666666668f;
// Behind another window, a frame is drawn for every thirtieth step at most:
// 2 a second (a frame of a menu at 1920x1080 costs llvmpipe some 17 ms of
// processor time, so 4 a second held 0.11 of a core). Unmapped or
// minimised, none is drawn until it is shown again.
constexpr uint32_t FLOW_BACKGROUND_STEPS_PER_FRAME = 30;
enum : int8_t { FLOW_IN_FRONT = 0, FLOW_BEHIND, FLOW_UNSEEN };
// The longest sleep between two passes, in milliseconds: the timer's ticks
// end it long before, unless no timer runs.
constexpr int FLOW_LONGEST_SLEEP_MS = 100;
constexpr float FLOW_TWO_PI = 6.283185307179586f;
constexpr float FLOW_PI = 3.141592653589793f;
void sys_rest(int8_t threshold);
int flow_take_tick();          // 1 when a logic step is due (and consumes it)
// 1 once the game was asked to end from outside (close button, SIGTERM,
// SIGINT), or headless play reached the end of a game cut short: every loop
// of the flow ends and main shuts the engine down.
int flow_leaving();
// Whether this pass draws: only when a logic step ran since the last frame
// (or its tick is due in this pass), the frame-skip balance is paid off and,
// behind another window, the fifteenth step since the last frame has come;
// unmapped or minimised, none. Decided once a pass, by the first of these
// calls.
int flow_frame_due();          // 1 when this pass will draw (always, headless)
int flow_draws_pictures();     // 1 when this pass really draws with OpenGL
// The frame or the skip of this pass, then, unless the next pass has a frame
// to draw at once, a sleep until the next tick.
void flow_frame_or_skip(void (*draw)(), void (*undrawn)());
void flow_fade_to_white(void (*extra_step)(), void (*draw)());
void flow_curtain_white(float strength);
// With the Statistics setting on, the log's account of the frames drawn and
// the steps taken since the start.
void flow_log_pace();

// OpenGL state the states set on entry (output.cpp): through the outputs,
// nothing when headless.
void flow_gl_clear_colour(float r, float g, float b);
void flow_gl_depth_test(int on);
void flow_gl_fog(float start, float end);

// Sound (output.cpp). Effects only while Sfx is on, music only while Music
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
// The cues the rules raised (game/cues.h), played as effects.
void flow_play_cues();

// The score pair, changed indivisibly against the 60 Hz transfer.
uint32_t zk_score_total();
void zk_score_set(uint32_t total);

// The buttons of this pass: the one place where the level start, play,
// pause, level-end and game-over controllers take their input, once a pass
// (the gamepad polled). flow_pressed then reads them.
uint32_t flow_read_buttons();
// Button helpers.
int flow_pressed(uint32_t mask);
void flow_release(uint32_t mask);

// The one way to open a menu screen (MENU_*), from inside the menu or from
// any other state: `selection` is highlighted and item 0 stands on band row
// `offset`. Inside the menu, at rest on another screen, that screen slides
// out first (direction 1 to the left, -1 to the right) and `screen` follows;
// direction 0 shows it at once. Otherwise (the menu entered from another
// state, or the screen shown opened again) `screen` slides in at once from
// the side of `direction`. The menu state is current afterwards.
void menu_open(int32_t screen, int32_t selection, int32_t offset, int32_t direction);

// States (one file each concern). The passes of the intro, title, menu and
// ending, and the menu's pieces below, are the game's screens
// (kestrix_flow_screens); the entries of the menu and the ending are with
// the states of a level (entries.cpp).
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
