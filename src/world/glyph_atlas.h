// The game font as one texture: every glyph of an Allegro font rendered with
// Allegro's own text output, cut to the pixels it lights, packed into one
// intensity texture, with the box and advance of each character. The text
// printer draws whole texts from it in one batch of quads.
//
// An atlas may keep the characters from a code on (the letters the game font
// gains for the other languages) in a second texture (`beyond`): the first
// is then exactly the one the font's other characters make alone, so that an
// English text samples the same texels at the same coordinates of a texture
// of the same size whatever other letters the font carries.
//
// A window larger or smaller than 640 x 480 draws the screen space with more
// or fewer pixels per unit: its atlas holds the same characters drawn from
// the font's outlines at that scale, so that every texel is one pixel on the
// screen, while advances and the line stay the font's (placement and widths
// of every text are those of the 640 x 480 space).
#pragma once

#include <cstdint>
#include <vector>

struct FONT;

// One character. Boxes are in texels relative to the pen at the top of the
// line (font pixels at scale 1): x grows to the right, y grows down, right
// and bottom exclusive.
// A character that lights nothing has a one-pixel box at its origin over a
// blank texel, so that it still covers (and writes depth into) the one
// pixel that AllegroGL's font lists cover for it.
struct zk_glyph {
    int16_t left, top, right, bottom;
    int16_t advance;      // text_length of the character alone, in font pixels
    uint16_t tex_x, tex_y;  // texel of the box's top left corner
};

// Characters first .. last (inclusive) are glyphs index .. index + last - first.
struct zk_glyph_range {
    int first, last;
    uint32_t index;
};

// No second texture: every character in one.
enum { ZK_GLYPH_ONE_TEXTURE = 0x7FFFFFFF };

struct zk_glyph_atlas {
    FONT *font;                  // the font it was made from (not owned)
    int line_height;             // text_height of the font, in font pixels
    float scale;                 // texels per font pixel: 1, or the window's pixels per unit
    int width, height;           // texture size in texels, powers of two
    std::vector<uint8_t> texels;  // width x height, first row first; 255 where lit
    std::vector<zk_glyph_range> ranges;
    std::vector<zk_glyph> glyphs;
    int missing;                 // glyph drawn for characters the font lacks, or -1
    uint32_t texture;            // OpenGL name once uploaded, else 0
    // The characters from the code `beyond` of the layout on, in an atlas of
    // their own (owned; its `missing` is -1, the stand-in is this one's), or
    // NULL when the font has none.
    zk_glyph_atlas *beyond;
};

// Lays out every character of the font's ranges, those from `beyond` on in
// the second texture; no OpenGL involved. NULL without a font or when the
// font has no characters below `beyond`.
zk_glyph_atlas *zk_glyph_atlas_layout(FONT *font, int beyond = ZK_GLYPH_ONE_TEXTURE);

// Lays out and uploads the atlas into the current OpenGL context; NULL when
// a texture does not fit. Texturing, blending and colour are the caller's.
zk_glyph_atlas *zk_glyph_atlas_build(FONT *font, int beyond = ZK_GLYPH_ONE_TEXTURE);

// The outlines the font was rendered from: a TrueType or OpenType file, and
// the size in pixels per em at which it gives the font. The text is the
// font's monochrome rendering, as the data builder makes the font.
struct zk_font_outlines {
    const char *path;
    int pixels;
};

// Lays out the font's characters drawn from the outlines `scale` times as
// large; NULL when the outlines cannot be read or draw none of them.
zk_glyph_atlas *zk_glyph_atlas_layout_scaled(FONT *font, const zk_font_outlines &outlines,
                                             float scale, int beyond = ZK_GLYPH_ONE_TEXTURE);
// The atlas for a window of `scale` pixels per unit: the scaled one where it
// differs from 1 and the outlines can be read, else the font's own.
zk_glyph_atlas *zk_glyph_atlas_build_for(FONT *font, const zk_font_outlines &outlines,
                                         float scale, int beyond = ZK_GLYPH_ONE_TEXTURE);

// Releases the textures (when uploaded) and the records.
void zk_glyph_atlas_destroy(zk_glyph_atlas *atlas);

// The glyph of a character code, the font's stand-in for a missing one
// (allegro_404_char), or NULL when there is neither.
const zk_glyph *zk_glyph_find(const zk_glyph_atlas *atlas, int code);
// The atlas whose texture holds the glyph zk_glyph_find gives for `code`:
// `atlas` or its `beyond`.
const zk_glyph_atlas *zk_glyph_page(const zk_glyph_atlas *atlas, int code);
