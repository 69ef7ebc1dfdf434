#include "game/glyph_atlas.h"

#include <allegro.h>
#include <alleggl.h>

#include <algorithm>
#include <memory>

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

// The box of lit pixels within the first `advance` columns; a blank
// character gets a one-pixel box at its origin. False when nothing is lit.
bool crop(BITMAP *cell, int advance, zk_glyph &g)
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
    const bool lit = right > left;
    if (!lit) {
        left = top = 0;
        right = bottom = 1;
    }
    g.left = static_cast<int16_t>(left);
    g.top = static_cast<int16_t>(top);
    g.right = static_cast<int16_t>(right);
    g.bottom = static_cast<int16_t>(bottom);
    return lit;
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

}  // namespace

zk_glyph_atlas *zk_glyph_atlas_layout(FONT *font)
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
    atlas->missing = -1;
    atlas->texture = 0;

    int widest = 1;
    for (int r = 0; r < ranges; r++) {
        const int first = get_font_range_begin(font, r), last = get_font_range_end(font, r);
        if (first < 0 || last < first)
            continue;
        atlas->ranges.push_back({first, last, static_cast<uint32_t>(atlas->glyphs.size())});
        for (int c = first; c <= last; c++) {
            char text[16];
            char_text(c, text);
            zk_glyph g{};
            g.advance = static_cast<int16_t>(text_length(font, text));
            widest = std::max(widest, static_cast<int>(g.advance));
            atlas->glyphs.push_back(g);
        }
    }
    if (atlas->glyphs.empty())
        return nullptr;

    bitmap_ptr cell(create_bitmap_ex(8, widest, line));
    if (!cell)
        return nullptr;
    std::vector<bool> lit(atlas->glyphs.size());
    for (const zk_glyph_range &r : atlas->ranges)
        for (int c = r.first; c <= r.last; c++) {
            zk_glyph &g = atlas->glyphs[r.index + (c - r.first)];
            render(cell.get(), font, c);
            lit[r.index + (c - r.first)] = crop(cell.get(), g.advance, g);
        }

    // The narrowest power-of-two square or wider-than-high rectangle that
    // holds every shelf.
    int width = 64;
    while (width < widest + 2 * GAP + 3 ||
           next_power_of_two(GAP + shelve(atlas->glyphs, lit, line, width, false) * (line + GAP)) >
               width)
        width *= 2;
    const int rows = shelve(atlas->glyphs, lit, line, width, true);
    atlas->width = width;
    atlas->height = next_power_of_two(GAP + rows * (line + GAP));
    atlas->texels.assign(static_cast<size_t>(atlas->width) * atlas->height, 0);

    for (const zk_glyph_range &r : atlas->ranges)
        for (int c = r.first; c <= r.last; c++) {
            const size_t i = r.index + (c - r.first);
            const zk_glyph &g = atlas->glyphs[i];
            if (!lit[i])
                continue;
            render(cell.get(), font, c);
            for (int y = g.top; y < g.bottom; y++)
                for (int x = g.left; x < g.right; x++)
                    if (getpixel(cell.get(), x, y) != 0)
                        atlas->texels[static_cast<size_t>(g.tex_y + y - g.top) * atlas->width +
                                      g.tex_x + x - g.left] = 255;
        }

    atlas->missing = -1;
    if (const zk_glyph *m = zk_glyph_find(atlas.get(), allegro_404_char))
        atlas->missing = static_cast<int>(m - atlas->glyphs.data());
    return atlas.release();
}

zk_glyph_atlas *zk_glyph_atlas_build(FONT *font)
{
    std::unique_ptr<zk_glyph_atlas> atlas(zk_glyph_atlas_layout(font));
    if (!atlas)
        return nullptr;
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    if (atlas->width > most || atlas->height > most)
        return nullptr;

    GLint bound = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The texel format, the generated mipmaps and the default filters are
    // those of AllegroGL's textured fonts, so that glyphs are sampled, tinted
    // (colour times intensity, alpha included) and blended as they always were.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_INTENSITY4, atlas->width, atlas->height, 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas->texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    // A texture the driver could not take (out of memory) leaves the
    // printer on AllegroGL's font lists.
    GLint uploaded = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &uploaded);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (uploaded != atlas->width) {
        glDeleteTextures(1, &name);
        return nullptr;
    }
    atlas->texture = name;
    return atlas.release();
}

void zk_glyph_atlas_destroy(zk_glyph_atlas *atlas)
{
    if (!atlas)
        return;
    if (atlas->texture) {
        const GLuint name = atlas->texture;
        glDeleteTextures(1, &name);
    }
    delete atlas;
}

const zk_glyph *zk_glyph_find(const zk_glyph_atlas *atlas, int code)
{
    if (!atlas)
        return nullptr;
    for (const zk_glyph_range &r : atlas->ranges)
        if (code >= r.first && code <= r.last)
            return &atlas->glyphs[r.index + (code - r.first)];
    if (atlas->missing >= 0 && static_cast<size_t>(atlas->missing) < atlas->glyphs.size())
        return &atlas->glyphs[atlas->missing];
    return nullptr;
}
