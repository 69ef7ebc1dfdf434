// A real AllegroGL window for drawing tests and benchmarks: OpenGL set up as
// the game sets it, and one-colour textures in the pool's first slots.
#pragma once

#include <allegro.h>
#include <alleggl.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "world/texturepool.h"
#include "../gl_window.h"

inline bool test_window_open(int width, int height) { return gl_window_open(width, height, 24); }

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
