// The video mode: the settings applied to the display (validation, AllegroGL,
// the mode with its fall-back, the OpenGL state), and the plan of a full
// screen.
#pragma once

#include <cstdint>

#include "engine/settings.h"

// A size the display can switch its video mode to.
struct mwk_screen_mode {
    int width;
    int height;
};

// How full screen is drawn: through a change of video mode at the requested
// size when the display offers that mode and it is not the desktop's own;
// otherwise at the desktop's size, in a window that covers the screen
// (fill 1), since no mode changes and nothing is left in a corner. When the
// desktop's size cannot be read, the requested size as a change of mode.
struct mwk_full_screen {
    int width;
    int height;
    int fill;
};
mwk_full_screen mwk_full_screen_plan(int width, int height, const mwk_desktop *desktop,
                                     const mwk_screen_mode *modes, int mode_count);

// Validation, AllegroGL, the video mode with its fall-back, the OpenGL state.
void mwk_settings_apply(const mwk_settings *from);
int mwk_settings_video_modestr(uint8_t renderer, uint8_t fullscreen);
void mwk_color_depth(uint8_t renderer, uint8_t depth);
void mwk_opengl_state();

// Opens the video mode with its four attempts over colour depth and window
// mode; an attempt returns 0 when the mode is set. Ends the program when
// every attempt fails.
typedef int (*mwk_mode_attempt)(int driver, const mwk_settings *s);
void mwk_video_mode_fallback(mwk_settings *s, mwk_mode_attempt attempt);

// Registers subsystem 9 with the engine: AllegroGL, which
// mwk_settings_apply installs before it sets the video mode.
void mwk_video_register_subsystem();

// --- The window as the desktop sizes it ---

// The size a window of width x height takes in a work area of area_width x
// area_height: itself when it fits, else shrunk to fit with its proportions
// kept (never below 1 x 1).
struct mwk_window_size {
    int width;
    int height;
};
mwk_window_size mwk_window_fit(int width, int height, int area_width, int area_height);

// The smallest window the game draws in.
constexpr int MWK_WINDOW_MIN_WIDTH = 320;
constexpr int MWK_WINDOW_MIN_HEIGHT = 240;

// Once the mode is set: the window may be sized freely, and is followed.
// `full` is 1 for full screen, `mode_switched` 1 when that full screen is a
// change of the display's mode rather than a window over the screen.
void mwk_video_window_start(const mwk_settings *s, int full, int mode_switched);
// Between two passes, on the main thread: takes in what the desktop did to
// the window. A new size becomes the drawing area at once (and, in a
// window, the size a clean exit saves); `view_changed` then runs, for what
// hangs on the size. Where the window stands: MWK_WINDOW_IN_FRONT,
// _BEHIND or _UNSEEN (engine/window.h).
int mwk_video_follow_window(void (*view_changed)());
// Alt+Enter, F11: from a window to full screen over the whole screen, or
// back to the window it was. The FULLSCREEN setting stays as it is: it says
// how the next start opens.
void mwk_video_toggle_full_screen();
// 1 while the game is shown full screen.
int mwk_video_full_screen();
