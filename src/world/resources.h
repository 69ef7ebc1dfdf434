// Game resources: system.dat with the font and pictures, and the textures.
#pragma once

#include <cstddef>
#include <cstdint>

struct DATAFILE;
struct FONT;
struct zk_glyph_atlas;

// What zk_init loaded, owned until zk_exit.
struct zk_resources_record {
    FONT *fonts[3];
    zk_glyph_atlas *glyphs;  // the glyphs of system_data's font as one texture
    DATAFILE *system_data;
};

extern zk_resources_record zk_resources;

int zk_init();
void zk_exit();

// data/system.dat, checked and loaded, when it holds the font and the three
// pictures; NULL otherwise. zk_init's reading of the file, without OpenGL.
DATAFILE *zk_load_system_data();

// The glyph atlas for the drawing area's scale as it is now (after the
// window was resized), made anew when the scale changed since the atlas was
// made; the old one stays when a new one cannot be made.
void zk_glyphs_follow_view();
