// kestrix-soak: the sanitizer build of the game played for a fixed time under
// a private X display by two drivers in turns, a random monkey and a scripted
// player, while its memory and the screens it shows are recorded.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "support/harness.h"

// A key the soak may press: its X key name and its Allegro key code.
struct soak_key {
    const char *keysym;
    int code;
};

// The ten buttons in the order of the settings (Up, Down, Left, Right,
// RotLeft, RotRight, Ok, Cancel, CamLeft, CamRight).
enum soak_button { UP, DOWN, LEFT, RIGHT, ROT_LEFT, ROT_RIGHT, OK, CANCEL, CAM_LEFT, CAM_RIGHT };

// Every key the monkey presses: the ten default keys, F1 and keys bound to
// nothing. A capture of new controls can only bind keys of this list.
extern const std::vector<soak_key> SOAK_KEYS;

// The game's resident memory: all of it, and the anonymous part (the heap,
// the sanitizer's allocator and shadow, the driver's buffers), which is
// where a leak shows. The pages of libraries are resident as they are first
// touched, which is no leak.
struct rss_sample {
    double seconds;  // since the soak began
    int run;         // which start of the game
    long anon_kib;   // RssAnon
    long rss_kib;    // VmRSS
};

struct soak_session {
    explicit soak_session(double seconds);

    kx::sandbox box;
    std::string window;
    std::string buttons[10];  // key names of the current bindings
    std::chrono::steady_clock::time_point began;
    double seconds;
    std::string png;

    std::map<std::string, int> seen;       // screen -> pictures showing it
    std::map<std::string, long> presses;   // driver -> keys pressed
    std::vector<rss_sample> rss;           // every 3 s, whatever is shown
    std::vector<rss_sample> menu_rss;      // each time the main menu is reached at rest
    int runs = 0;                          // starts of the game
    int misses = 0;                        // screens the script did not find
    std::vector<std::string> ends;         // how each run ended, with its status
    std::vector<std::string> failures;
    double next_sample = 0.0;
};

double soak_elapsed(const soak_session &s);
bool soak_time_up(const soak_session &s);
// Records the memory of the game when a sample is due (every 3 s).
void soak_tick(soak_session &s);
// Records the memory of the game now, at rest in the main menu.
void soak_sample_menu(soak_session &s);
void soak_wait(soak_session &s, double seconds);
void soak_press(soak_session &s, const char *driver, const std::string &keysym);
void soak_push(soak_session &s, const char *driver, soak_button b);
// The screen shown now ("" when not recognised), counted as seen.
std::string soak_look(soak_session &s);
// Looks until one of `kinds` is shown; the last screen seen.
std::string soak_wait_for(soak_session &s, const std::vector<std::string> &kinds, double timeout);

// Starts the game (again) with the bindings of its configuration file; false
// when no window comes up.
bool soak_start(soak_session &s);
// Whether the game has ended on its own; the end is then recorded and checked.
bool soak_ended(soak_session &s, const char *how);
// Waits for the end of the game, records how it ended and checks its files.
void soak_finish(soak_session &s, const char *how, double timeout);
// The log of the run that ended has no error line; the settings file and the
// hall of fame read back valid through the game's own readers.
void soak_check_files(soak_session &s);
// Ends the game through its close button and records the end.
void soak_close(soak_session &s, const char *why);

// The drivers. A turn of each lasts about `seconds`.
void monkey_turn(soak_session &s, double seconds);
void script_turn(soak_session &s, int scenario);
// Brings the game to the main menu at rest; false when that fails.
bool script_to_main_menu(soak_session &s);
// Leaves through the exit question and waits for the end.
void script_exit(soak_session &s);
