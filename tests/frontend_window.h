// A 640x480 AllegroGL window (needs an X display) and Allegro's built-in font
// as the game font, for the front-end drawing tests and benchmarks.
#pragma once

#include <allegro.h>
#include <alleggl.h>

#include "engine/settings.h"
#include "game/game.h"

// Installs Allegro and AllegroGL, opens the window and sets the game's
// OpenGL state; false if any step fails.
inline bool frontend_open_window()
{
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0 || install_allegro_gl() != 0)
        return false;
    allegro_gl_clear_settings();
    allegro_gl_set(AGL_COLOR_DEPTH, 32);
    allegro_gl_set(AGL_Z_DEPTH, 24);
    allegro_gl_set(AGL_DOUBLEBUFFER, 1);
    allegro_gl_set(AGL_RENDERMETHOD, 1);
    allegro_gl_set(AGL_WINDOWED, TRUE);
    allegro_gl_set(AGL_SUGGEST, AGL_COLOR_DEPTH | AGL_Z_DEPTH | AGL_DOUBLEBUFFER |
                                    AGL_RENDERMETHOD | AGL_WINDOWED);
    set_color_depth(32);
    if (set_gfx_mode(GFX_OPENGL_WINDOWED, 640, 480, 0, 0) != 0)
        return false;
    mwk_opengl_state();
    return true;
}

// The built-in font as system data object 0 (measuring) and fonts[0]
// (drawing); `data` must outlive its use. False if the conversion fails.
inline bool frontend_use_builtin_font(DATAFILE (&data)[2])
{
    data[0].dat = font;
    data[0].type = DAT_FONT;
    data[1].type = DAT_END;
    zk_game.system_data = data;
    zk_game.fonts[0] = allegro_gl_convert_allegro_font(font, AGL_FONT_TYPE_TEXTURED, 1.0);
    return zk_game.fonts[0] != nullptr;
}
