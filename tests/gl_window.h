// Opens a 640 x 480 AllegroGL window for tests that upload textures or
// convert fonts. Needs the X display that the test run provides.
#pragma once

#include <allegro.h>
#include <alleggl.h>

inline bool open_gl_window()
{
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
        return false;
    if (install_allegro_gl() != 0)
        return false;
    allegro_gl_clear_settings();
    allegro_gl_set(AGL_COLOR_DEPTH, 32);
    allegro_gl_set(AGL_DOUBLEBUFFER, 1);
    allegro_gl_set(AGL_WINDOWED, TRUE);
    allegro_gl_set(AGL_REQUIRE, AGL_COLOR_DEPTH | AGL_DOUBLEBUFFER | AGL_WINDOWED);
    set_color_depth(32);
    return set_gfx_mode(GFX_OPENGL_WINDOWED, 640, 480, 0, 0) == 0;
}

inline int texture_side(GLuint texture, GLenum which)
{
    GLint v = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, which, &v);
    return v;
}
