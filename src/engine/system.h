// The engine record, the numbered subsystems, start-up and the one shutdown path.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "engine/list.h"
#include "engine/settings.h"

enum : uint8_t {
    MWK_SUBSYS_LOG = 0,
    MWK_SUBSYS_CORE = 1,
    MWK_SUBSYS_CONFIG = 2,
    MWK_SUBSYS_TIMERS = 3,
    MWK_SUBSYS_ARGS = 4,
    MWK_SUBSYS_KEYBOARD = 5,
    MWK_SUBSYS_PAD = 7,  // the controllers, when the program brings them
    MWK_SUBSYS_SOUND = 8,
    MWK_SUBSYS_OPENGL = 9,
    MWK_SUBSYS_GAME = 10,
};

#define MWK_PRODUCT_NAME "Zorvane Kestrix II"
#define MWK_VERSION_MAJOR "1"
#define MWK_VERSION_MINOR "03"
#define MWK_VERSION_BUILD "20040718"

struct mwk_system_record {
    mwk_settings *requested;   // configuration plus command line; input of mwk_settings_apply
    mwk_settings *settings;    // the active, validated settings
    mwk_ll_node *subsystems;   // registered numbers, newest first (node data: one owned byte)
    mwk_ll_node *args;         // '-' arguments, last on the command line first (not owned)
    FILE *log;
    char userdir[128];         // folder of the settings: ./user or . from a source tree (engine/paths.h)
    int8_t exit_code;
    char *filename;            // buffer of mwk_system_filename, 512 bytes
    std::atomic<uint8_t> tick;      // set by the 60 Hz timer, cleared by the main loop
    std::atomic<uint8_t> quit;      // set by the close button, SIGTERM or SIGINT; never cleared
    std::atomic<uint32_t> fps;      // frames drawn in the last whole second
    std::atomic<uint32_t> frames;   // frames drawn in the current second
    float anim_phase;          // radians
    float wave_amplitude;      // radius of the text wave
};

extern mwk_system_record mwk_system;

int mwk_system_init();
int mwk_system_exit(int8_t code);
// The end when the X server went away: the high scores and settings saved
// without touching the display, status 1.
[[noreturn]] void mwk_system_end_without_display();
int8_t mwk_system_install(uint8_t number);
int8_t mwk_system_remove(uint8_t number);
void mwk_system_subsys_reg(uint8_t number);
void mwk_system_subsys_unreg(uint8_t number);
int8_t mwk_system_subsys(uint8_t number);
char *mwk_system_filename(const char *name, uint8_t where);

// What the program runs on the engine, registered by main before
// mwk_system_init: the engine starts, times and stops it without naming it.
//
// A subsystem the engine installs by number without knowing its work
// (8 sound, 9 OpenGL, 10 the game): install gives 0 failed, 1 installed (or
// any other result, which the log calls strange); remove gives 0 or 1. The
// display-switch callbacks (Allegro's thread) are set once the subsystem is
// installed and taken away before it is removed; the switch-in callback
// runs once more then, so that a game ended in the background leaves its
// settings as the player had them.
struct mwk_subsystem_hooks {
    int (*install)();
    int (*remove)();
    void (*switch_out)();
    void (*switch_in)();
};
void mwk_system_register(uint8_t number, const mwk_subsystem_hooks &hooks);
// 1 when the program registered subsystem `number`.
int mwk_system_registered(uint8_t number);

// The program's part of start-up, timing and shutdown. Each may be NULL.
struct mwk_system_hooks {
    void (*defaults)();                        // before the first setting is read
    void (*apply_settings)(const mwk_settings *);  // the video mode and what hangs on the settings
    void (*started)();                         // after the last subsystem is installed
    void (*saving)();                          // every shutdown, before any subsystem is removed
    // Allegro's timer thread: keep to lock-free work.
    void (*tick_60)();                         // every 60 Hz tick
    void (*frame_counts)(uint32_t *tris, uint32_t *dropped);  // the statistics of the 1 Hz title
};
void mwk_system_set_hooks(const mwk_system_hooks &hooks);

// Subsystem 1: the Allegro core, with the window's close button, SIGTERM and
// SIGINT routed to mwk_system.quit. 1 when the core is up.
int mwk_core_install();
// 1 once the player or the desktop has asked the game to end.
int mwk_quit_requested();

// The main entry hands over every argument that starts with '-'.
void mwk_system_add_args(int argc, char **argv);
// Command line: the usage text, and the walk over the arguments into a record.
// The walk returns 1 when the usage text was asked for.
void mwk_args_print_usage(FILE *out);
int mwk_args_parse(mwk_ll_node *args, mwk_settings *into);
