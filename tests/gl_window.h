// A real AllegroGL window for the drawing tests and benchmarks, with OpenGL
// set up as the game sets it. Needs the X display that the test run provides.
#pragma once

#include <allegro.h>
#include <alleggl.h>

#include <cerrno>
#include <cstdlib>

#include "engine/settings.h"
#include "video/video.h"

// Installs Allegro and AllegroGL, opens a window of that size and colour
// depth and sets the game's OpenGL state; false if any step fails.
inline bool gl_window_open(int width, int height, int depth)
{
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0 || install_allegro_gl() != 0)
        return false;
    allegro_gl_clear_settings();
    allegro_gl_set(AGL_COLOR_DEPTH, depth);
    allegro_gl_set(AGL_Z_DEPTH, 24);
    allegro_gl_set(AGL_DOUBLEBUFFER, 1);
    allegro_gl_set(AGL_RENDERMETHOD, 1);
    allegro_gl_set(AGL_WINDOWED, TRUE);
    allegro_gl_set(AGL_SUGGEST, AGL_COLOR_DEPTH | AGL_Z_DEPTH | AGL_DOUBLEBUFFER |
                                    AGL_RENDERMETHOD | AGL_WINDOWED);
    set_color_depth(depth);
    if (set_gfx_mode(GFX_OPENGL_WINDOWED, width, height, 0, 0) != 0)
        return false;
    mwk_opengl_state();
    return true;
}

inline bool open_gl_window() { return gl_window_open(640, 480, 32); }

inline int texture_side(GLuint texture, GLenum which)
{
    GLint v = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, which, &v);
    return v;
}
