// A real AllegroGL window for drawing tests and benchmarks: OpenGL set up as
// the game sets it, and one-colour textures in the pool's first slots.
#pragma once

#include <allegro.h>
#include <alleggl.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "engine/settings.h"
#include "game/texturepool.h"

inline bool test_window_open(int width, int height)
{
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0 || install_allegro_gl() != 0)
        return false;
    allegro_gl_clear_settings();
    allegro_gl_set(AGL_COLOR_DEPTH, 24);
    allegro_gl_set(AGL_Z_DEPTH, 24);
    allegro_gl_set(AGL_DOUBLEBUFFER, 1);
    allegro_gl_set(AGL_RENDERMETHOD, 1);
    allegro_gl_set(AGL_WINDOWED, TRUE);
    allegro_gl_set(AGL_SUGGEST, AGL_COLOR_DEPTH | AGL_Z_DEPTH | AGL_DOUBLEBUFFER |
                                    AGL_RENDERMETHOD | AGL_WINDOWED);
    set_color_depth(24);
    if (set_gfx_mode(GFX_OPENGL_WINDOWED, width, height, 0, 0) != 0)
        return false;
    mwk_opengl_state();
    return true;
}

// Fills slots 0 .. N-1 of the texture pool with 1 x 1 textures of these colours.
template <size_t N>
void test_window_slot_textures(const std::array<std::array<uint8_t, 3>, N> &colours)
{
    for (size_t slot = 0; slot < N; slot++) {
        GLuint name;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, colours[slot].data());
        zk_texturepool[slot] = name;
    }
}
