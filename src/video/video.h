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
