// One character as the glyph atlas packs it, from whichever source drew it.
#pragma once

#include <cstdint>
#include <vector>

// The lit pixels of a character within its box: texels relative to the pen
// at the top of the line, x to the right, y down. A blank character has no
// pixels (`lit` empty).
struct zk_glyph_bitmap {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> lit;  // width x height, first row first; non-zero where lit
};

struct zk_font_outlines;
struct zk_outline_source;

// The outlines opened for drawing `scale` times the size they give the font
// at; NULL when the file cannot be read as a font at that size.
zk_outline_source *zk_outline_source_open(const zk_font_outlines &outlines, float scale);
// The height of the line the outlines give the font at their own size, font
// pixels: the font's text_height when the font was made from them.
int zk_outline_source_line(const zk_outline_source *source);
// A character drawn from the outlines; a character they lack comes out blank.
// Returns its advance in texels, rounded up (0 for a character they lack).
int zk_outline_source_draw(zk_outline_source *source, int code, zk_glyph_bitmap *out);
// Whether the outlines have a glyph of their own for the character.
bool zk_outline_source_has(zk_outline_source *source, int code);
void zk_outline_source_close(zk_outline_source *source);
