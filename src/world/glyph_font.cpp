/*
 * Extends a monochrome Allegro font with letters drawn from an outline file. The extra ranges are
 * first reduced to the runs of characters the outlines really have, then each character is drawn
 * as a bitmap and packed into a one-bit cell, and the cells form a temporary font that is merged
 * with the base. The outline source stays open from the line height check until the last glyph is
 * drawn. The range table drives both the membership test and the search for runs.
 */
#include "world/glyph_font.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "world/glyph_atlas.h"
#include "world/glyph_bitmap.h"

// Both ends are inclusive. The ranges ascend without overlap, which present_runs relies on to get
// ordered runs with no character twice.
const zk_letter_range zk_extra_letters[] = {
    {0x00A0, 0x024F},  // Latin-1 Supplement, Latin Extended-A and -B
    {0x0400, 0x045F},  // Cyrillic
    {0x1E00, 0x1EFF},  // Latin Extended Additional
    {0x2010, 0x2027},  // dashes, quotation marks, the ellipsis
    {0x2030, 0x203A},  // per mille, primes, single guillemets
    {0x20AC, 0x20AC},  // the euro sign
};
const size_t zk_extra_letter_ranges = sizeof zk_extra_letters / sizeof zk_extra_letters[0];

bool zk_extra_letter(int code)
{
    for (const zk_letter_range &r : zk_extra_letters)
        if (code >= r.first && code <= r.last)
            return true;
    return false;
}

namespace {

// A glyph as Allegro's monochrome fonts hold it: `line` rows of the advance's
// width, one bit a pixel, the baseline where the outlines put it. Allocated
// with malloc, as destroy_font frees it.
FONT_GLYPH *glyph_cell(const zk_glyph_bitmap &b, int advance, int line)
{
    // A character with no advance still gets a cell one pixel wide.
    const int width = advance > 0 ? advance : 1;
    // Rows are padded to whole bytes: a width of 9 gives (9 + 7) / 8 = 2 bytes.
    const int stride = (width + 7) / 8;
    const size_t bytes = static_cast<size_t>(stride) * line;
    FONT_GLYPH *g = static_cast<FONT_GLYPH *>(std::calloc(1, sizeof(FONT_GLYPH) + bytes));
    if (!g)
        return nullptr;
    g->w = static_cast<short>(width);
    g->h = static_cast<short>(line);
    for (int y = 0; y < b.height; y++)
        for (int x = 0; x < b.width; x++) {
            const int cx = b.left + x, cy = b.top + y;
            // The box may reach outside the cell, as with a negative left; those pixels are
            // dropped, since writing them would land in another row or outside the allocation.
            if (!b.lit[static_cast<size_t>(y) * b.width + x] || cx < 0 || cy < 0 || cx >= width || cy >= line)
                continue;
            // The leftmost pixel is the high bit: with a stride of 2, cx = 10 and cy = 3 set bit
            // 0x20 of byte 7.
            g->dat[cy * stride + cx / 8] |= static_cast<unsigned char>(0x80 >> (cx % 8));
        }
    return g;
}

// The runs of characters of the extra ranges that the outlines have.
std::vector<zk_letter_range> present_runs(zk_outline_source *source)
{
    std::vector<zk_letter_range> runs;
    for (const zk_letter_range &r : zk_extra_letters)
        for (int c = r.first; c <= r.last; c++) {
            if (!zk_outline_source_has(source, c))
                continue;
            // A gap starts a new run: 0x0400, 0x0401 and 0x0403 give {0x0400, 0x0401} and {0x0403,
            // 0x0403}.
            if (!runs.empty() && runs.back().last == c - 1)
                runs.back().last = c;
            else
                runs.push_back({c, c});
        }
    return runs;
}

// A monochrome font of the runs; NULL when memory runs out.
FONT *runs_font(zk_outline_source *source, const std::vector<zk_letter_range> &runs, int line)
{
    FONT *font = static_cast<FONT *>(std::calloc(1, sizeof(FONT)));
    if (!font)
        return nullptr;
    font->height = line;
    font->vtable = font_vtable_mono;
    // Points at the link to fill next, first the font's data and then each run's next, so the list
    // keeps the order of the runs.
    FONT_MONO_DATA **tail = reinterpret_cast<FONT_MONO_DATA **>(&font->data);
    for (const zk_letter_range &run : runs) {
        FONT_MONO_DATA *data = static_cast<FONT_MONO_DATA *>(std::calloc(1, sizeof(FONT_MONO_DATA)));
        const int count = run.last - run.first + 1;
        FONT_GLYPH **glyphs = data ? static_cast<FONT_GLYPH **>(std::calloc(count, sizeof(FONT_GLYPH *))) : nullptr;
        // This run is not linked yet, so it is freed here by hand, while destroy_font releases the
        // runs before it.
        if (!glyphs) {
            std::free(data);
            destroy_font(font);
            return nullptr;
        }
        data->begin = run.first;
        // Allegro's end is exclusive, unlike last: the single character 0x20AC is stored as 0x20AC
        // to 0x20AD.
        data->end = run.last + 1;
        data->glyphs = glyphs;
        *tail = data;
        tail = &data->next;
        for (int i = 0; i < count; i++) {
            zk_glyph_bitmap bitmap;
            const int advance = zk_outline_source_draw(source, run.first + i, &bitmap);
            glyphs[i] = glyph_cell(bitmap, advance, line);
            if (!glyphs[i]) {
                data->end = run.first + i;  // what destroy_font frees
                destroy_font(font);
                return nullptr;
            }
        }
    }
    return font;
}

}  // namespace

// The base font is left as it was and the caller owns the result. The reason is written only on
// failure, so it must point to a string.
FONT *zk_font_with_extra_letters(FONT *base, const zk_font_outlines &outlines, std::string *why)
{
    if (!base || base->vtable != font_vtable_mono) {
        *why = "the game font is not a monochrome font";
        return nullptr;
    }
    zk_outline_source *source = zk_outline_source_open(outlines, 1.0f);
    if (!source) {
        *why = std::string("unable to read the font ") + (outlines.path ? outlines.path : "(none)");
        return nullptr;
    }
    const int line = text_height(base);
    // The cells are made as high as the base font's line, so outlines with another line height
    // would not match its text.
    if (zk_outline_source_line(source) != line) {
        zk_outline_source_close(source);
        *why = std::string("the font ") + outlines.path + " does not give the game font's line";
        return nullptr;
    }
    const std::vector<zk_letter_range> runs = present_runs(source);
    FONT *extra = runs.empty() ? nullptr : runs_font(source, runs, line);
    zk_outline_source_close(source);
    if (!extra) {
        *why = std::string("the font ") + outlines.path + " draws none of the other languages' letters";
        return nullptr;
    }
    // The merged font has its own copies of the glyphs, so the temporary one can go whether or not
    // the merge succeeded.
    FONT *merged = merge_fonts(base, extra);
    destroy_font(extra);
    if (!merged)
        *why = "not enough memory for the other languages' letters";
    return merged;
}
