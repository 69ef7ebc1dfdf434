// The game's window as the desktop knows it: the class that matches the
// desktop entry (StartupWMClass), the title with the frame rate, the icon, and
// full screen as a window that covers the screen.
#pragma once

#include <cstdint>

#define MWK_WINDOW_NAME "kestrix"
#define MWK_WINDOW_CLASS "Kestrix"

// Before the mode is set: the window that AllegroGL opens takes the game's
// class.
void mwk_window_name_class();
// Once the mode is set: the shown window gets the icon, and the game's
// windows are watched from then on (mwk_window_destroyed).
void mwk_window_identify();
// 1 once another program destroyed a window of the game (xdotool
// windowclose, a session manager). The game is asked to end at that moment
// (mwk_system.quit) and its shutdown then goes as after a lost display: the
// player's files saved without touching the display, status 1.
int mwk_window_destroyed();
// The game's own shutdown is about to destroy its windows: from here on
// that is not taken for another program's doing.
void mwk_window_unwatch();
// Allegro's window title, and the shown window's (WM_NAME and
// _NET_WM_NAME). Safe on any thread.
void mwk_window_title(const char *title);
// Asks the desktop to show the window full screen (a window manager that
// follows the EWMH takes away its frame and puts it over panels) and puts it
// over the whole screen.
void mwk_window_fill_screen();
// Asks the desktop to show the window as a window again, at x, y (the top
// left corner on the root window) and width x height.
void mwk_window_leave_full_screen(int x, int y, int width, int height);
// Lets the desktop size the window freely from min_width x min_height up
// (WM_NORMAL_HINTS with a minimum and no maximum) and maximise it.
void mwk_window_allow_resize(int min_width, int min_height);

// The largest window the desktop has room for: its work area
// (_NET_WORKAREA), or without one the screen, less a margin for the frame
// and the panels when a window manager runs (without one, nothing frames a
// window or takes room). 0 when there is no display to ask.
int mwk_window_work_area(int *width, int *height);
// The screen's size; 0 when there is no display to ask.
int mwk_window_screen_size(int *width, int *height);

// The shown window as the desktop left it, followed through a connection
// of the game's own to the X server (Allegro's handles only the input).
struct mwk_window_state {
    int x, y;           // top left corner on the root window
    int width, height;  // pixels
    int mapped;         // 0 once unmapped (withdrawn or minimised)
    int focused;        // 0 while another window holds the keyboard focus
    int hidden;         // 1 while the window manager shows it minimised
};
// Starts following the shown window; 0 when it cannot be followed (the
// state then stays that of a shown, focused window of the mode's size).
int mwk_window_watch(int width, int height);
// Takes in what the desktop did since the last call; 1 when the size
// changed. Main thread.
int mwk_window_poll(mwk_window_state *state);
// Whether any of the keys is held down now, as the X server has it (the
// names are X keysym names: "F11", "Return"). A key that repeats while held
// gives Allegro a press for every repeat; this tells a held key from a new
// press. 0 when the window is not followed.
int mwk_window_keys_held(const char *const *keysyms, int count);

// Where the window stands for the player.
enum : int {
    MWK_WINDOW_IN_FRONT = 0,
    MWK_WINDOW_BEHIND,   // shown, but another window holds the focus
    MWK_WINDOW_UNSEEN,   // unmapped or minimised
};
int mwk_window_standing(const mwk_window_state *state);

// The icon as _NET_WM_ICON wants it: for each size its width, its height,
// then width x height pixels in ARGB, rows from the top (window_icon.cpp,
// made at build time from the desktop icon).
extern const uint32_t mwk_window_icon[];
extern const unsigned mwk_window_icon_words;
