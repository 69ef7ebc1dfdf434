// The game font as one texture: every glyph of an Allegro font rendered with
// Allegro's own text output, cut to the pixels it lights, packed into one
// intensity texture, with the box and advance of each character. The text
// printer draws whole texts from it in one batch of quads.
#pragma once

#include <cstdint>
#include <vector>

struct FONT;

// One character. Boxes are in font pixels relative to the pen at the top of
// the line: x grows to the right, y grows down, right and bottom exclusive.
// A character that lights nothing has a one-pixel box at its origin over a
// blank texel, so that it still covers (and writes depth into) the one
// pixel that AllegroGL's font lists cover for it.
struct zk_glyph {
    int16_t left, top, right, bottom;
    int16_t advance;      // text_length of the character alone
    uint16_t tex_x, tex_y;  // texel of the box's top left corner
};

// Characters first .. last (inclusive) are glyphs index .. index + last - first.
struct zk_glyph_range {
    int first, last;
    uint32_t index;
};

struct zk_glyph_atlas {
    FONT *font;                  // the font it was made from (not owned)
    int line_height;             // text_height of the font
    int width, height;           // texture size in texels, powers of two
    std::vector<uint8_t> texels;  // width x height, first row first; 255 where lit
    std::vector<zk_glyph_range> ranges;
    std::vector<zk_glyph> glyphs;
    int missing;                 // glyph drawn for characters the font lacks, or -1
    uint32_t texture;            // OpenGL name once uploaded, else 0
};

// Lays out every character of the font's ranges; no OpenGL involved. NULL
// without a font or when the font has no characters.
zk_glyph_atlas *zk_glyph_atlas_layout(FONT *font);

// Lays out and uploads the atlas into the current OpenGL context; NULL when
// the texture does not fit. Texturing, blending and colour are the caller's.
zk_glyph_atlas *zk_glyph_atlas_build(FONT *font);

// Releases the texture (when uploaded) and the record.
void zk_glyph_atlas_destroy(zk_glyph_atlas *atlas);

// The glyph of a character code, the font's stand-in for a missing one
// (allegro_404_char), or NULL when there is neither.
const zk_glyph *zk_glyph_find(const zk_glyph_atlas *atlas, int code);
