// Characters drawn from the font's outlines at another size, as the data
// builder draws the game font: FreeType's monochrome rendering, the baseline
// the font's ascent below the top of the line.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "world/glyph_atlas.h"
#include "world/glyph_bitmap.h"

struct zk_outline_source {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int baseline = 0;  // texels below the top of the line
    int line = 0;      // the height of the line the outlines give the font, font pixels
};

void zk_outline_source_close(zk_outline_source *source)
{
    if (!source)
        return;
    if (source->face)
        FT_Done_Face(source->face);
    if (source->library)
        FT_Done_FreeType(source->library);
    delete source;
}

zk_outline_source *zk_outline_source_open(const zk_font_outlines &outlines, float scale)
{
    if (!outlines.path || outlines.pixels <= 0 || !(scale > 0.0f) || scale > 64.0f)
        return nullptr;
    zk_outline_source *s = new zk_outline_source;
    if (FT_Init_FreeType(&s->library) != 0 || FT_New_Face(s->library, outlines.path, 0, &s->face) != 0 ||
        FT_Set_Pixel_Sizes(s->face, 0, static_cast<FT_UInt>(outlines.pixels)) != 0) {
        zk_outline_source_close(s);
        return nullptr;
    }
    // The font's ascent in its own pixels, rounded up as the data builder
    // rounds it, then scaled: the baselines of both sizes line up.
    const FT_Size_Metrics &m = s->face->size->metrics;
    const long ascent = (m.ascender + 63) / 64;
    s->line = static_cast<int>(ascent + (-m.descender + 63) / 64);
    s->baseline = static_cast<int>(std::lround(ascent * scale));
    const FT_F26Dot6 size = static_cast<FT_F26Dot6>(std::lround(outlines.pixels * scale * 64.0f));
    if (FT_Set_Char_Size(s->face, 0, size, 72, 72) != 0) {
        zk_outline_source_close(s);
        return nullptr;
    }
    return s;
}

int zk_outline_source_line(const zk_outline_source *source) { return source ? source->line : 0; }

bool zk_outline_source_has(zk_outline_source *s, int code)
{
    return s && code > 0 && FT_Get_Char_Index(s->face, static_cast<FT_ULong>(code)) != 0;
}

int zk_outline_source_draw(zk_outline_source *s, int code, zk_glyph_bitmap *out)
{
    *out = zk_glyph_bitmap{};
    if (!s || code < 0 || FT_Load_Char(s->face, static_cast<FT_ULong>(code),
                                       FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return 0;
    const FT_GlyphSlot g = s->face->glyph;
    const int advance = static_cast<int>((g->advance.x + 63) / 64);
    const FT_Bitmap &bm = g->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO || bm.pitch <= 0 || bm.width == 0 || bm.rows == 0)
        return advance;
    out->left = g->bitmap_left;
    out->top = s->baseline - g->bitmap_top;
    out->width = static_cast<int>(bm.width);
    out->height = static_cast<int>(bm.rows);
    out->lit.assign(static_cast<size_t>(out->width) * out->height, 0);
    bool any = false;
    for (int y = 0; y < out->height; y++) {
        const unsigned char *row = bm.buffer + static_cast<long>(y) * bm.pitch;
        for (int x = 0; x < out->width; x++)
            if (row[x / 8] & (0x80 >> (x % 8))) {
                out->lit[static_cast<size_t>(y) * out->width + x] = 1;
                any = true;
            }
    }
    if (!any)
        *out = zk_glyph_bitmap{};
    return advance;
}
