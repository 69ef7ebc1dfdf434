// The glyph atlas laid out from a real Allegro font (the built-in one and the
// game's own from data/system.dat): every character of the font has a box
// and the advance that Allegro measures, the texels are the glyph that
// Allegro draws, and a text put together from the atlas is the text that
// Allegro prints.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "world/glyph_atlas.h"
#include "world/glyph_font.h"

namespace {

struct atlas_deleter {
    void operator()(zk_glyph_atlas *a) const { zk_glyph_atlas_destroy(a); }
};
using atlas_ptr = std::unique_ptr<zk_glyph_atlas, atlas_deleter>;

struct datafile_deleter {
    void operator()(DATAFILE *d) const { unload_datafile(d); }
};
using datafile_ptr = std::unique_ptr<DATAFILE, datafile_deleter>;

// The build's data/system.dat (object 0 is the game font), or none.
datafile_ptr built_system_data()
{
    const std::string path = std::string(KESTRIX_BUILT_DATA_DIR) + "/system.dat";
    packfile_password(KESTRIX_SYSTEM_PASSWORD);
    datafile_ptr data(load_datafile(path.c_str()));
    packfile_password(nullptr);
    return data;
}

std::string char_text(int code)
{
    char text[16];
    usetc(text + usetc(text, code), 0);
    return text;
}

struct bitmap_deleter {
    void operator()(BITMAP *b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

// `text` as Allegro prints it: 1 where lit, 0 elsewhere.
bitmap_ptr printed(FONT *font, const std::string &text, int width)
{
    bitmap_ptr b(create_bitmap_ex(8, width, text_height(font)));
    clear_to_color(b.get(), 0);
    textout_ex(b.get(), font, text.c_str(), 0, 0, 1, -1);
    return b;
}

// `text` put together from the atlas: each glyph's texels at the pen, the
// pen moved on by each advance, as the printer draws it.
bitmap_ptr assembled(const zk_glyph_atlas &atlas, const std::string &text, int width)
{
    bitmap_ptr b(create_bitmap_ex(8, width, atlas.line_height));
    clear_to_color(b.get(), 0);
    int pen = 0;
    const char *p = text.c_str();
    for (int c = ugetxc(&p); c != 0; c = ugetxc(&p)) {
        const zk_glyph *g = zk_glyph_find(&atlas, c);
        if (!g)
            continue;
        for (int y = g->top; y < g->bottom; y++)
            for (int x = g->left; x < g->right; x++) {
                const uint8_t t = atlas.texels[static_cast<size_t>(g->tex_y + y - g->top) *
                                                  atlas.width +
                                              g->tex_x + x - g->left];
                if (t)
                    putpixel(b.get(), pen + x, y, 1);
            }
        pen += g->advance;
    }
    return b;
}

int differing_pixels(BITMAP *a, BITMAP *b)
{
    int n = 0;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            n += getpixel(a, x, y) != getpixel(b, x, y);
    return n;
}

class GlyphAtlas : public ::testing::TestWithParam<const char *> {
protected:
    datafile_ptr data;
    FONT *measure = nullptr;
    atlas_ptr atlas;

    void SetUp() override
    {
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        measure = font;
        if (std::string(GetParam()) == "game font") {
            data = built_system_data();
            if (!data)
                GTEST_SKIP() << "data/system.dat is built by make";
            measure = static_cast<FONT *>(data->dat);
        }
        atlas.reset(zk_glyph_atlas_layout(measure));
        ASSERT_NE(atlas, nullptr);
    }
};

TEST_P(GlyphAtlas, EveryCharacterHasItsBoxAndAllegrosAdvance)
{
    EXPECT_EQ(atlas->font, measure);
    EXPECT_EQ(atlas->line_height, text_height(measure));
    EXPECT_EQ(atlas->texture, 0u);
    int characters = 0;
    for (int r = 0; r < get_font_ranges(measure); r++)
        for (int c = get_font_range_begin(measure, r); c <= get_font_range_end(measure, r);
             c++) {
            SCOPED_TRACE(c);
            const zk_glyph *g = zk_glyph_find(atlas.get(), c);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g - atlas->glyphs.data(), characters);
            EXPECT_EQ(g->advance, text_length(measure, char_text(c).c_str()));
            // The box lies inside the character's cell and inside the texture.
            EXPECT_GE(g->left, 0);
            EXPECT_LT(g->left, g->right);
            EXPECT_LE(g->right, std::max<int>(g->advance, 1));
            EXPECT_GE(g->top, 0);
            EXPECT_LT(g->top, g->bottom);
            EXPECT_LE(g->bottom, atlas->line_height);
            EXPECT_LE(g->tex_x + g->right - g->left, atlas->width);
            EXPECT_LE(g->tex_y + g->bottom - g->top, atlas->height);
            characters++;
        }
    EXPECT_EQ(static_cast<size_t>(characters), atlas->glyphs.size());
    // Every printable character of ASCII is in both fonts.
    const zk_glyph *stand_in = zk_glyph_find(atlas.get(), allegro_404_char);
    for (int c = ' '; c <= '~'; c++)
        EXPECT_TRUE(c == allegro_404_char || zk_glyph_find(atlas.get(), c) != stand_in)
            << c << " is drawn as the stand-in";
}

TEST_P(GlyphAtlas, TexelsAreTheGlyphsAllegroDraws)
{
    for (const zk_glyph_range &r : atlas->ranges)
        for (int c = r.first; c <= r.last; c++) {
            SCOPED_TRACE(c);
            const std::string text = char_text(c);
            const int w = std::max(text_length(measure, text.c_str()), 1);
            bitmap_ptr want = printed(measure, text, w);
            bitmap_ptr got = assembled(*atlas, text, w);
            ASSERT_EQ(differing_pixels(want.get(), got.get()), 0);
        }
}

TEST_P(GlyphAtlas, TextsPutTogetherFromTheAtlasAreTheTextsAllegroPrints)
{
    // The widths that place a text (text_length) agree with where the pen
    // puts the glyphs; missing characters are drawn as Allegro measures them.
    const char *texts[] = {"AFTERMATH", "'OK' TO REPLAY, 'CANCEL' TO GIVE UP", "0x 24000",
                           "Level 07", "100%", "VISUALS/PERFORMANCE", "a b  c",
                           "\x01tab\there\x7f", "caf\xc3\xa9 \xe2\x82\xac", "~|}{`_^]["};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        int pen = 0;
        const char *p = text;
        for (int c = ugetxc(&p); c != 0; c = ugetxc(&p)) {
            const zk_glyph *g = zk_glyph_find(atlas.get(), c);
            ASSERT_NE(g, nullptr);
            pen += g->advance;
        }
        EXPECT_EQ(pen, text_length(measure, text));
        const int w = text_length(measure, text) + 1;
        bitmap_ptr want = printed(measure, text, w);
        bitmap_ptr got = assembled(*atlas, text, w);
        EXPECT_EQ(differing_pixels(want.get(), got.get()), 0);
    }
}

TEST_P(GlyphAtlas, BoxesStandApartOnBlankTexels)
{
    // Linear filtering reads one texel beyond a box (and wraps at the
    // texture's edges): every box needs a blank border of its own.
    auto pow2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    EXPECT_TRUE(pow2(atlas->width));
    EXPECT_TRUE(pow2(atlas->height));
    ASSERT_EQ(atlas->texels.size(), static_cast<size_t>(atlas->width) * atlas->height);
    std::vector<int> owner(atlas->texels.size(), -1);
    for (size_t i = 0; i < atlas->glyphs.size(); i++) {
        const zk_glyph &g = atlas->glyphs[i];
        for (int y = -1; y <= g.bottom - g.top; y++)
            for (int x = -1; x <= g.right - g.left; x++) {
                const int tx = (g.tex_x + x + atlas->width) % atlas->width;
                const int ty = (g.tex_y + y + atlas->height) % atlas->height;
                const bool inside = x >= 0 && y >= 0 && x < g.right - g.left && y < g.bottom - g.top;
                const size_t t = static_cast<size_t>(ty) * atlas->width + tx;
                if (!inside) {
                    EXPECT_EQ(atlas->texels[t], 0) << "beside glyph " << i;
                    continue;
                }
                if (atlas->texels[t] == 0)
                    continue;
                EXPECT_TRUE(owner[t] == -1 || owner[t] == static_cast<int>(i))
                    << "glyphs " << owner[t] << " and " << i << " share a texel";
                owner[t] = static_cast<int>(i);
            }
    }
}

TEST_P(GlyphAtlas, BlankCharactersCoverOneBlankTexelAtTheirOrigin)
{
    const zk_glyph *space = zk_glyph_find(atlas.get(), ' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->left, 0);
    EXPECT_EQ(space->top, 0);
    EXPECT_EQ(space->right, 1);
    EXPECT_EQ(space->bottom, 1);
    EXPECT_EQ(atlas->texels[static_cast<size_t>(space->tex_y) * atlas->width + space->tex_x], 0);
    EXPECT_EQ(space->advance, text_length(measure, " "));
}

INSTANTIATE_TEST_SUITE_P(Fonts, GlyphAtlas, ::testing::Values("built-in font", "game font"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param).substr(0, 4) == "game" ? "GameFont"
                                                                                   : "BuiltinFont";
                         });

// --- Drawn from the outlines at the window's scale ---

const zk_font_outlines GAME_OUTLINES{KESTRIX_FONT_FILE, KESTRIX_FONT_PIXELS};

class ScaledGlyphAtlas : public ::testing::Test {
protected:
    datafile_ptr data;
    FONT *game_font = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        data = built_system_data();
        if (!data)
            GTEST_SKIP() << "data/system.dat is built by make";
        game_font = static_cast<FONT *>(data->dat);
    }
};

TEST_F(ScaledGlyphAtlas, AtScaleOneTheOutlinesGiveTheFontsOwnGlyphs)
{
    // The data builder made the font from the same outlines at the same size.
    atlas_ptr atlas(zk_glyph_atlas_layout_scaled(game_font, GAME_OUTLINES, 1.0f));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->scale, 1.0f);
    for (int c = ' '; c <= '~'; c++) {
        SCOPED_TRACE(c);
        const std::string text = char_text(c);
        const int w = std::max(text_length(game_font, text.c_str()), 1);
        EXPECT_EQ(differing_pixels(printed(game_font, text, w).get(), assembled(*atlas, text, w).get()), 0);
    }
}

TEST_F(ScaledGlyphAtlas, AtFullHdEveryGlyphIsDrawnLargerWithTheFontsMetrics)
{
    const float scale = 2.25f;  // 1920 x 1080
    atlas_ptr own(zk_glyph_atlas_layout(game_font));
    atlas_ptr atlas(zk_glyph_atlas_layout_scaled(game_font, GAME_OUTLINES, scale));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->scale, scale);
    EXPECT_EQ(atlas->line_height, text_height(game_font));
    ASSERT_EQ(atlas->glyphs.size(), own->glyphs.size());
    for (int c = ' '; c <= '~'; c++) {
        SCOPED_TRACE(c);
        const zk_glyph *g = zk_glyph_find(atlas.get(), c), *o = zk_glyph_find(own.get(), c);
        ASSERT_NE(g, nullptr);
        // Placement and widths stay the font's; the box grows with the scale
        // (hinting fits the small glyphs to whole pixels, so the proportions
        // of the two sizes differ a little) and stays in its scaled cell.
        EXPECT_EQ(g->advance, o->advance);
        if (c == ' ')
            continue;
        const double w = scale * (o->right - o->left), h = scale * (o->bottom - o->top);
        EXPECT_NEAR(g->right - g->left, w, 0.15 * w + 2.0);
        EXPECT_NEAR(g->bottom - g->top, h, 0.15 * h + 2.0);
        EXPECT_NEAR(g->left, scale * o->left, 3.0);
        EXPECT_NEAR(g->top, scale * o->top, 3.0);
        EXPECT_LE(g->right, scale * std::max<int>(o->advance, o->right) + 2.0);
        EXPECT_LE(g->bottom, scale * atlas->line_height + 2.0);
    }
    // Monochrome, as the font: every texel lit or blank.
    for (uint8_t t : atlas->texels)
        ASSERT_TRUE(t == 0 || t == 255);
}

TEST_F(ScaledGlyphAtlas, OutlinesThatDoNotMakeTheFontGiveNoAtlas)
{
    // Allegro's built-in 8-pixel font was not made from them.
    EXPECT_EQ(zk_glyph_atlas_layout_scaled(font, GAME_OUTLINES, 2.0f), nullptr);
    // Nor at another size, nor from a file that is no font or is missing.
    EXPECT_EQ(zk_glyph_atlas_layout_scaled(game_font, {KESTRIX_FONT_FILE, 30}, 2.0f), nullptr);
    const std::string not_a_font = std::string(KESTRIX_BUILT_DATA_DIR) + "/system.dat";
    EXPECT_EQ(zk_glyph_atlas_layout_scaled(game_font, {not_a_font.c_str(), KESTRIX_FONT_PIXELS}, 2.0f), nullptr);
    EXPECT_EQ(zk_glyph_atlas_layout_scaled(game_font, {"/nonexistent/font.ttf", KESTRIX_FONT_PIXELS}, 2.0f), nullptr);
    EXPECT_EQ(zk_glyph_atlas_layout_scaled(game_font, {nullptr, KESTRIX_FONT_PIXELS}, 2.0f), nullptr);
    for (float bad : {0.0f, -1.0f, 1000.0f})
        EXPECT_EQ(zk_glyph_atlas_layout_scaled(game_font, GAME_OUTLINES, bad), nullptr) << bad;
}

// The two textures of a font with the other languages' letters.
struct pages_case {
    const char *name;
    float scale;  // 1: the font's own rendering
};

class GlyphAtlasPages : public ScaledGlyphAtlas, public ::testing::WithParamInterface<pages_case> {
protected:
    atlas_ptr layout(FONT *f, int beyond = ZK_GLYPH_ONE_TEXTURE) const
    {
        const float scale = GetParam().scale;
        return atlas_ptr(scale == 1.0f ? zk_glyph_atlas_layout(f, beyond)
                                       : zk_glyph_atlas_layout_scaled(f, GAME_OUTLINES, scale, beyond));
    }
};

TEST_P(GlyphAtlasPages, TheFontsOwnCharactersMakeTheTextureTheyMakeAlone)
{
    std::string why;
    FONT *extended = zk_font_with_extra_letters(game_font, GAME_OUTLINES, &why);
    ASSERT_NE(extended, nullptr) << why;
    const int beyond = zk_extra_letters[0].first;
    atlas_ptr alone = layout(game_font), both = layout(extended, beyond);
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(alone->beyond, nullptr);

    // The first texture: the same size, texels and boxes as the font alone.
    EXPECT_EQ(both->width, alone->width);
    EXPECT_EQ(both->height, alone->height);
    EXPECT_TRUE(both->texels == alone->texels);
    EXPECT_EQ(both->missing, alone->missing);
    for (int c = ' '; c <= '~'; c++) {
        const zk_glyph *a = zk_glyph_find(alone.get(), c), *b = zk_glyph_find(both.get(), c);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(std::tie(a->left, a->top, a->right, a->bottom, a->advance, a->tex_x, a->tex_y),
                  std::tie(b->left, b->top, b->right, b->bottom, b->advance, b->tex_x, b->tex_y))
            << char_text(c);
        EXPECT_EQ(zk_glyph_page(both.get(), c), both.get());
    }

    // The other letters in the second, with Allegro's advances; a character
    // the font lacks still gets the stand-in of the first.
    ASSERT_NE(both->beyond, nullptr);
    for (int c : {0xDC, 0xDF, 0x152, 0x401, 0x42F, 0x1E9E}) {
        SCOPED_TRACE(c);
        const zk_glyph *g = zk_glyph_find(both.get(), c);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(zk_glyph_page(both.get(), c), both->beyond);
        EXPECT_EQ(g->advance, text_length(extended, char_text(c).c_str()));
        EXPECT_GT(g->right - g->left, 0) << "lights nothing";
        if (GetParam().scale == 1.0f) {
            const std::string text = char_text(c);
            const int w = std::max(text_length(extended, text.c_str()), 1);
            EXPECT_EQ(differing_pixels(printed(extended, text, w).get(), assembled(*both->beyond, text, w).get()), 0);
        }
    }
    EXPECT_EQ(zk_glyph_find(both.get(), 0x4E00), &both->glyphs[both->missing]);
    EXPECT_EQ(zk_glyph_page(both.get(), 0x4E00), both.get());
    destroy_font(extended);
}

INSTANTIATE_TEST_SUITE_P(Scales, GlyphAtlasPages,
                         ::testing::Values(pages_case{"OwnRendering", 1.0f}, pages_case{"FullHd", 2.25f}),
                         [](const ::testing::TestParamInfo<pages_case> &info) { return std::string(info.param.name); });

TEST(GlyphAtlasNoFont, NothingToLayOut)
{
    EXPECT_EQ(zk_glyph_atlas_layout(nullptr), nullptr);
    EXPECT_EQ(zk_glyph_find(nullptr, 'A'), nullptr);
    zk_glyph_atlas_destroy(nullptr);
}

}  // namespace
