// A 640x480 AllegroGL window (needs an X display) and Allegro's built-in font
// as the game font, for the front-end drawing tests and benchmarks.
#pragma once

#include <allegro.h>
#include <alleggl.h>

#include "game/game.h"
#include "world/glyph_atlas.h"
#include "gl_window.h"
#include "world/resources.h"

inline bool frontend_open_window() { return gl_window_open(640, 480, 32); }

// The built-in font as system data object 0 (measuring), fonts[0] (its
// AllegroGL conversion) and the glyph atlas, as the game loads its own;
// `data` must outlive its use. False if the conversion or the atlas fails.
inline bool frontend_use_builtin_font(DATAFILE (&data)[2])
{
    data[0].dat = font;
    data[0].type = DAT_FONT;
    data[1].type = DAT_END;
    zk_resources.system_data = data;
    zk_resources.fonts[0] = allegro_gl_convert_allegro_font(font, AGL_FONT_TYPE_TEXTURED, 1.0);
    zk_resources.glyphs = zk_glyph_atlas_build(font);
    return zk_resources.fonts[0] != nullptr && zk_resources.glyphs != nullptr;
}

// Releases the font and the atlas of frontend_use_builtin_font while its
// context lives.
inline void frontend_release_builtin_font()
{
    zk_glyph_atlas_destroy(zk_resources.glyphs);
    zk_resources.glyphs = nullptr;
    zk_resources.system_data = nullptr;
    if (zk_resources.fonts[0])
        allegro_gl_destroy_font(zk_resources.fonts[0]);
    zk_resources.fonts[0] = nullptr;
}
