#include "world/glyph_atlas.h"

#include <allegro.h>
#include <alleggl.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "world/glyph_bitmap.h"

namespace {

// Blank texels kept around every box, so that neither linear filtering nor
// the first mipmap levels mix a glyph with its neighbours.
constexpr int GAP = 2;

struct bitmap_deleter {
    void operator()(BITMAP *b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

int next_power_of_two(int v)
{
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

// The character alone, as Allegro encodes text.
void char_text(int code, char (&text)[16])
{
    const int n = usetc(text, code);
    usetc(text + n, 0);
}

// Draws one character at the top left of `cell`, lit pixels 255 on 0. A
// colour font comes out as its silhouette, as in a monochrome print.
void render(BITMAP *cell, FONT *font, int code)
{
    char text[16];
    char_text(code, text);
    clear_to_color(cell, 0);
    textout_ex(cell, font, text, 0, 0, 255, -1);
}

// The lit pixels of the drawn character within its first `advance` columns,
// cut to their box; blank when nothing is lit.
void crop(BITMAP *cell, int advance, zk_glyph_bitmap &out)
{
    int left = advance, top = cell->h, right = 0, bottom = 0;
    for (int y = 0; y < cell->h; y++)
        for (int x = 0; x < advance; x++)
            if (getpixel(cell, x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    out = zk_glyph_bitmap{};
    if (right <= left)
        return;
    out.left = left;
    out.top = top;
    out.width = right - left;
    out.height = bottom - top;
    out.lit.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++)
            out.lit[static_cast<size_t>(y - top) * out.width + x - left] = getpixel(cell, x, y) != 0;
}

// Shelves of one line each, left to right, after the one blank texel that
// every blank character shares; returns the rows used for `width`.
int shelve(std::vector<zk_glyph> &glyphs, const std::vector<bool> &lit, int line, int width,
           bool place)
{
    int x = GAP + 1 + GAP;
    int rows = 1;
    for (size_t i = 0; i < glyphs.size(); i++) {
        zk_glyph &g = glyphs[i];
        if (!lit[i]) {
            if (place)
                g.tex_x = g.tex_y = GAP;
            continue;
        }
        const int w = g.right - g.left;
        if (x + w + GAP > width && x > GAP) {
            x = GAP;
            rows++;
        }
        if (place) {
            g.tex_x = static_cast<uint16_t>(x);
            g.tex_y = static_cast<uint16_t>(GAP + (rows - 1) * (line + GAP));
        }
        x += w + GAP;
    }
    return rows;
}

// The codes of one texture: [from, to).
struct code_span {
    int from, to;
};

// Every character of the font's ranges within `span` with its advance,
// nothing drawn yet; NULL when the font has none there. `widest` gets the
// largest advance.
std::unique_ptr<zk_glyph_atlas> character_table(FONT *font, float scale, code_span span, int *widest)
{
    if (!font)
        return nullptr;
    const int ranges = get_font_ranges(font);
    const int line = text_height(font);
    if (ranges <= 0 || line <= 0)
        return nullptr;

    auto atlas = std::make_unique<zk_glyph_atlas>();
    atlas->font = font;
    atlas->line_height = line;
    atlas->scale = scale;
    atlas->missing = -1;
    atlas->texture = 0;
    atlas->beyond = nullptr;

    *widest = 1;
    for (int r = 0; r < ranges; r++) {
        const int first = std::max(get_font_range_begin(font, r), span.from);
        const int last = std::min(get_font_range_end(font, r), span.to - 1);
        if (first < 0 || last < first)
            continue;
        atlas->ranges.push_back({first, last, static_cast<uint32_t>(atlas->glyphs.size())});
        for (int c = first; c <= last; c++) {
            char text[16];
            char_text(c, text);
            zk_glyph g{};
            g.advance = static_cast<int16_t>(text_length(font, text));
            *widest = std::max(*widest, static_cast<int>(g.advance));
            atlas->glyphs.push_back(g);
        }
    }
    if (atlas->glyphs.empty())
        return nullptr;
    return atlas;
}

// Boxes, places and texels from the characters' pixels: shelves of `line`
// texels, the narrowest power-of-two square or wider-than-high rectangle
// that holds them all. A blank character gets a one-texel box at its origin
// over a blank texel.
void pack(zk_glyph_atlas &atlas, const std::vector<zk_glyph_bitmap> &bitmaps, int line, int widest)
{
    std::vector<bool> lit(atlas.glyphs.size());
    for (size_t i = 0; i < atlas.glyphs.size(); i++) {
        const zk_glyph_bitmap &b = bitmaps[i];
        zk_glyph &g = atlas.glyphs[i];
        lit[i] = !b.lit.empty();
        g.left = static_cast<int16_t>(lit[i] ? b.left : 0);
        g.top = static_cast<int16_t>(lit[i] ? b.top : 0);
        g.right = static_cast<int16_t>(lit[i] ? b.left + b.width : 1);
        g.bottom = static_cast<int16_t>(lit[i] ? b.top + b.height : 1);
    }
    int width = 64;
    while (width < widest + 2 * GAP + 3 ||
           next_power_of_two(GAP + shelve(atlas.glyphs, lit, line, width, false) * (line + GAP)) >
               width)
        width *= 2;
    const int rows = shelve(atlas.glyphs, lit, line, width, true);
    atlas.width = width;
    atlas.height = next_power_of_two(GAP + rows * (line + GAP));
    atlas.texels.assign(static_cast<size_t>(atlas.width) * atlas.height, 0);
    for (size_t i = 0; i < atlas.glyphs.size(); i++) {
        const zk_glyph_bitmap &b = bitmaps[i];
        const zk_glyph &g = atlas.glyphs[i];
        for (int y = 0; y < b.height && lit[i]; y++)
            for (int x = 0; x < b.width; x++)
                if (b.lit[static_cast<size_t>(y) * b.width + x])
                    atlas.texels[static_cast<size_t>(g.tex_y + y) * atlas.width + g.tex_x + x] = 255;
    }
    atlas.missing = -1;
    if (const zk_glyph *m = zk_glyph_find(&atlas, allegro_404_char))
        atlas.missing = static_cast<int>(m - atlas.glyphs.data());
}

// The code of each glyph, in the order of the table.
std::vector<int> glyph_codes(const zk_glyph_atlas &atlas)
{
    std::vector<int> codes;
    for (const zk_glyph_range &r : atlas.ranges)
        for (int c = r.first; c <= r.last; c++)
            codes.push_back(c);
    return codes;
}

// Uploads the texels as AllegroGL's textured fonts hold theirs; false when
// the driver cannot take the texture. An atlas drawn one texel to a pixel at
// another scale than the font's samples its nearest texel: its glyphs stay
// monochrome, and it needs no mipmaps.
bool upload(zk_glyph_atlas &atlas)
{
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    if (atlas.width > most || atlas.height > most)
        return false;

    const bool scaled = atlas.scale != 1.0f;
    GLint bound = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The texel format, the generated mipmaps and the default filters are
    // those of AllegroGL's textured fonts, so that glyphs are sampled, tinted
    // (colour times intensity, alpha included) and blended as they always were.
    if (scaled) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_INTENSITY4, atlas.width, atlas.height, 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas.texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    // A texture the driver could not take (out of memory) leaves the
    // printer on AllegroGL's font lists.
    GLint uploaded = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &uploaded);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (uploaded != atlas.width) {
        glDeleteTextures(1, &name);
        return false;
    }
    atlas.texture = name;
    return true;
}

}  // namespace

namespace {

// The characters of one texture in the font's own rendering.
std::unique_ptr<zk_glyph_atlas> layout_page(FONT *font, code_span span)
{
    int widest = 1;
    std::unique_ptr<zk_glyph_atlas> atlas = character_table(font, 1.0f, span, &widest);
    if (!atlas)
        return nullptr;
    bitmap_ptr cell(create_bitmap_ex(8, widest, atlas->line_height));
    if (!cell)
        return nullptr;
    std::vector<zk_glyph_bitmap> bitmaps(atlas->glyphs.size());
    const std::vector<int> codes = glyph_codes(*atlas);
    for (size_t i = 0; i < codes.size(); i++) {
        render(cell.get(), font, codes[i]);
        crop(cell.get(), atlas->glyphs[i].advance, bitmaps[i]);
    }
    pack(*atlas, bitmaps, atlas->line_height, widest);
    return atlas;
}

// The characters of one texture drawn from the outlines; NULL also when the
// outlines light none of them.
std::unique_ptr<zk_glyph_atlas> layout_scaled_page(FONT *font, const zk_font_outlines &outlines, float scale,
                                                   code_span span)
{
    int widest = 1;
    std::unique_ptr<zk_glyph_atlas> atlas = character_table(font, scale, span, &widest);
    if (!atlas)
        return nullptr;
    // Outlines of another font than the one that places the text would put
    // strange glyphs in its boxes.
    zk_outline_source *source = zk_outline_source_open(outlines, scale);
    if (!source || zk_outline_source_line(source) != atlas->line_height) {
        zk_outline_source_close(source);
        return nullptr;
    }
    std::vector<zk_glyph_bitmap> bitmaps(atlas->glyphs.size());
    const std::vector<int> codes = glyph_codes(*atlas);
    // Shelves as high as the scaled line, or as the tallest character.
    int line = static_cast<int>(std::ceil(atlas->line_height * scale));
    bool any = false;
    widest = 1;
    for (size_t i = 0; i < codes.size(); i++) {
        zk_outline_source_draw(source, codes[i], &bitmaps[i]);
        line = std::max(line, bitmaps[i].height);
        widest = std::max(widest, bitmaps[i].width);
        any = any || !bitmaps[i].lit.empty();
    }
    zk_outline_source_close(source);
    if (!any)
        return nullptr;
    pack(*atlas, bitmaps, line, widest);
    return atlas;
}

// Both textures, or none: an atlas that cannot draw all its characters
// leaves the printer on AllegroGL's font lists.
bool upload_pages(zk_glyph_atlas &atlas)
{
    if (!upload(atlas))
        return false;
    if (atlas.beyond && !upload(*atlas.beyond)) {
        const GLuint name = atlas.texture;
        glDeleteTextures(1, &name);
        atlas.texture = 0;
        return false;
    }
    return true;
}

}  // namespace

zk_glyph_atlas *zk_glyph_atlas_layout(FONT *font, int beyond)
{
    std::unique_ptr<zk_glyph_atlas> atlas = layout_page(font, {0, beyond});
    if (atlas && beyond != ZK_GLYPH_ONE_TEXTURE)
        atlas->beyond = layout_page(font, {beyond, ZK_GLYPH_ONE_TEXTURE}).release();
    return atlas.release();
}

zk_glyph_atlas *zk_glyph_atlas_layout_scaled(FONT *font, const zk_font_outlines &outlines,
                                             float scale, int beyond)
{
    std::unique_ptr<zk_glyph_atlas> atlas = layout_scaled_page(font, outlines, scale, {0, beyond});
    if (atlas && beyond != ZK_GLYPH_ONE_TEXTURE)
        atlas->beyond = layout_scaled_page(font, outlines, scale, {beyond, ZK_GLYPH_ONE_TEXTURE}).release();
    return atlas.release();
}

zk_glyph_atlas *zk_glyph_atlas_build(FONT *font, int beyond)
{
    zk_glyph_atlas *atlas = zk_glyph_atlas_layout(font, beyond);
    if (atlas && !upload_pages(*atlas)) {
        zk_glyph_atlas_destroy(atlas);
        return nullptr;
    }
    return atlas;
}

zk_glyph_atlas *zk_glyph_atlas_build_for(FONT *font, const zk_font_outlines &outlines,
                                         float scale, int beyond)
{
    if (scale != 1.0f) {
        zk_glyph_atlas *atlas = zk_glyph_atlas_layout_scaled(font, outlines, scale, beyond);
        if (atlas && upload_pages(*atlas))
            return atlas;
        zk_glyph_atlas_destroy(atlas);
    }
    return zk_glyph_atlas_build(font, beyond);
}

void zk_glyph_atlas_destroy(zk_glyph_atlas *atlas)
{
    if (!atlas)
        return;
    zk_glyph_atlas_destroy(atlas->beyond);
    if (atlas->texture) {
        const GLuint name = atlas->texture;
        glDeleteTextures(1, &name);
    }
    delete atlas;
}

namespace {

const zk_glyph *own_glyph(const zk_glyph_atlas *atlas, int code)
{
    if (!atlas)
        return nullptr;
    for (const zk_glyph_range &r : atlas->ranges)
        if (code >= r.first && code <= r.last)
            return &atlas->glyphs[r.index + (code - r.first)];
    return nullptr;
}

}  // namespace

const zk_glyph *zk_glyph_find(const zk_glyph_atlas *atlas, int code)
{
    if (!atlas)
        return nullptr;
    if (const zk_glyph *g = own_glyph(atlas, code))
        return g;
    if (const zk_glyph *g = own_glyph(atlas->beyond, code))
        return g;
    if (atlas->missing >= 0 && static_cast<size_t>(atlas->missing) < atlas->glyphs.size())
        return &atlas->glyphs[atlas->missing];
    return nullptr;
}

const zk_glyph_atlas *zk_glyph_page(const zk_glyph_atlas *atlas, int code)
{
    return atlas && !own_glyph(atlas, code) && own_glyph(atlas->beyond, code) ? atlas->beyond : atlas;
}
