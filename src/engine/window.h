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
// at the screen's top left corner.
void mwk_window_fill_screen();

// The icon as _NET_WM_ICON wants it: for each size its width, its height,
// then width x height pixels in ARGB, rows from the top (window_icon.cpp,
// made at build time from the desktop icon).
extern const uint32_t mwk_window_icon[];
extern const unsigned mwk_window_icon_words;
