/*
 * Turns a range of characters into font object bytes: FreeType renders each glyph as a one-bit
 * bitmap, which is copied into a cell of common height and appended behind its size. The range
 * header goes in first and the glyphs follow in character order, since nothing in a glyph record
 * names its character. On failure the object may hold only part of the font, so it is usable only
 * after a true result.
 */
#include "font_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

#include "datafile_writer.h"

namespace {

struct ft_library_deleter {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct ft_face_deleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// One glyph cell: baseline at `ascent` pixels from the top.
void put_glyph(FT_Face face, int ascent, int width, int height, std::vector<uint8_t> *out)
{
    // Rows are padded to whole bytes: a width of 10 takes 2 bytes.
    const int stride = (width + 7) / 8;
    std::vector<uint8_t> cell(static_cast<size_t>(stride * height), 0);
    const FT_Bitmap &bm = face->glyph->bitmap;
    const int left = face->glyph->bitmap_left;
    // With an ascent of 20 and a glyph reaching 15 above the baseline, its top row is 5.
    const int top = ascent - face->glyph->bitmap_top;
    for (unsigned gy = 0; gy < bm.rows; gy++) {
        for (unsigned gx = 0; gx < bm.width; gx++) {
            const uint8_t byte = bm.buffer[gy * static_cast<unsigned>(bm.pitch) + gx / 8];
            if (!(byte & (0x80 >> (gx % 8))))
                continue;
            const int x = left + static_cast<int>(gx), y = top + static_cast<int>(gy);
            // Glyphs may reach outside their advance width, even to the left of 0; those pixels
            // are dropped to keep the write inside the cell.
            if (x < 0 || y < 0 || x >= width || y >= height)
                continue;
            cell[static_cast<size_t>(y * stride + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
    kdat_put16(*out, width);
    kdat_put16(*out, height);
    out->insert(out->end(), cell.begin(), cell.end());
}

}  // namespace

bool kdat_render_font(const std::string &ttf_path, int pixels, int first, int last,
                      std::vector<uint8_t> *object, std::string *error)
{
    FT_Library raw_lib = nullptr;
    if (FT_Init_FreeType(&raw_lib)) {
        *error = "cannot start FreeType";
        return false;
    }
    std::unique_ptr<FT_LibraryRec_, ft_library_deleter> lib(raw_lib);
    FT_Face raw_face = nullptr;
    if (FT_New_Face(lib.get(), ttf_path.c_str(), 0, &raw_face)) {
        *error = ttf_path + ": not a readable font";
        return false;
    }
    // Declared after the library, so it is destroyed first: a face must go before the library it
    // came from.
    std::unique_ptr<FT_FaceRec_, ft_face_deleter> face(raw_face);
    if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixels))) {
        *error = ttf_path + ": cannot be sized to " + std::to_string(pixels) + " pixels";
        return false;
    }
    const FT_Size_Metrics &m = face->size->metrics;
    // Metrics are in 64ths of a pixel, and adding 63 rounds up: 1000 becomes 16. The descender is
    // negative below the baseline, so it is negated first.
    const int ascent = static_cast<int>((m.ascender + 63) / 64);
    const int height = ascent + static_cast<int>((-m.descender + 63) / 64);

    object->clear();
    kdat_put16(*object, 0);  // the font format with character ranges
    kdat_put16(*object, 1);  // one range
    object->push_back(1);    // monochrome
    kdat_put32(*object, first);
    kdat_put32(*object, last);
    for (int c = first; c <= last; c++) {
        if (FT_Load_Char(face.get(), static_cast<FT_ULong>(c),
                         FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) {
            *error = ttf_path + ": no glyph for character " + std::to_string(c);
            return false;
        }
        const int width = static_cast<int>((face->glyph->advance.x + 63) / 64);
        put_glyph(face.get(), ascent, width > 0 ? width : 1, height, object);
    }
    return true;
}
