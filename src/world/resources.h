// Game resources: system.dat with the font and pictures, and the textures.
#pragma once

#include <cstddef>
#include <cstdint>

struct DATAFILE;
struct FONT;
struct zk_glyph_atlas;

// What zk_init loaded, owned until zk_exit.
struct zk_resources_record {
    FONT *fonts[3];          // fonts[0]: text_font converted by AllegroGL
    zk_glyph_atlas *glyphs;  // the glyphs of text_font as one texture
    DATAFILE *system_data;
    // system_data's font with the other languages' letters, owned; NULL
    // where they could not be drawn (then system_data's font serves).
    FONT *text_font;
};

extern zk_resources_record zk_resources;

int zk_init();

// The font that measures and draws every text: text_font, else the font of
// system_data; NULL before the resources are loaded.
FONT *zk_text_font();
// Whether zk_text_font has a glyph of its own for a character (Unicode).
bool zk_text_font_draws(int code);
void zk_exit();

// data/system.dat, checked and loaded, when it holds the font and the three
// pictures; NULL otherwise. zk_init's reading of the file, without OpenGL.
DATAFILE *zk_load_system_data();

// The glyph atlas for the drawing area's scale as it is now (after the
// window was resized), made anew when the scale changed since the atlas was
// made; the old one stays when a new one cannot be made.
void zk_glyphs_follow_view();
