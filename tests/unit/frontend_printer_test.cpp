// The text printer: placement, shadow, wave, sparks, the triangle statistic
// and verbatim text, recorded through a target instead of OpenGL.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/text.h"
#include "frontend_support.h"
#include "video/frame_stats.h"

namespace {

struct piece {
    std::string text;
    float x, y, z;
    int color;
};
struct spark {
    float x, y, z;
    int life, kind;
};
struct recording {
    std::vector<piece> pieces;
    std::vector<spark> sparks;
};

void record_piece(void *ctx, const char *text, float x, float y, float z, int color)
{
    static_cast<recording *>(ctx)->pieces.push_back({text, x, y, z, color});
}
void record_spark(void *ctx, float x, float y, float z, uint8_t life, uint8_t kind)
{
    static_cast<recording *>(ctx)->sparks.push_back({x, y, z, life, kind});
}

class PrinterTest : public FrontendTest {
protected:
    recording rec;
    zk_text_target target{record_piece, record_spark, &rec};

    void print(int flags, float x, float y, const char *text, int color = 0)
    {
        zk_printf_to(&target, font, flags, x, y, -1.0f, color, "%s", text);
    }
};

// The built-in font is 8 units per glyph and 8 tall: "ABCD" is 32 long.
TEST_F(PrinterTest, PlacementFlagsApplyInOrder)
{
    struct {
        int flags;
        float x, y;
    } cases[] = {
        {0, 100, 50},
        {TEXT_FX_CENTER, 84, 54},
        {TEXT_FX_HCENTER, 84, 50},
        {TEXT_FX_VCENTER, 100, 54},
        {TEXT_FX_RIGHT, 68, 50},
        {TEXT_FX_CENTER | TEXT_FX_HCENTER, 68, 54},
        {TEXT_FX_CENTER | TEXT_FX_VCENTER, 84, 58},
        {TEXT_FX_HCENTER | TEXT_FX_RIGHT, 52, 50},
    };
    for (const auto &c : cases) {
        rec.pieces.clear();
        print(c.flags, 100, 50, "ABCD");
        ASSERT_EQ(rec.pieces.size(), 1u) << "flags " << c.flags;
        EXPECT_FLOAT_EQ(rec.pieces[0].x, c.x) << "flags " << c.flags;
        EXPECT_FLOAT_EQ(rec.pieces[0].y, c.y) << "flags " << c.flags;
        EXPECT_EQ(rec.pieces[0].z, -1.0f);
    }
}

TEST_F(PrinterTest, ShadowIsHalfBrightTwoBelowAndFollowsDetailOnlyForWholeText)
{
    const int color = makecol(205, 105, 51);
    print(TEXT_FX_SHADOW, 10, 20, "AB", color);
    ASSERT_EQ(rec.pieces.size(), 2u);
    EXPECT_EQ(rec.pieces[0].y, 18.0f);
    EXPECT_EQ(rec.pieces[0].color, makecol(102, 52, 25));
    EXPECT_EQ(rec.pieces[1].y, 20.0f);
    EXPECT_EQ(rec.pieces[1].color, color);
    EXPECT_EQ(zk_frame.tris, 8u);

    // Detail 0 leaves out the whole-text shadow but still counts it.
    settings.detail = 0;
    rec.pieces.clear();
    zk_frame.tris = 0;
    print(TEXT_FX_SHADOW, 10, 20, "AB", color);
    ASSERT_EQ(rec.pieces.size(), 1u);
    EXPECT_EQ(rec.pieces[0].color, color);
    EXPECT_EQ(zk_frame.tris, 8u);

    // Wave text keeps its shadow whatever the detail.
    rec.pieces.clear();
    zk_frame.tris = 0;
    print(TEXT_FX_SHADOW | TEXT_FX_WAVE, 10, 20, "AB", color);
    EXPECT_EQ(rec.pieces.size(), 4u);
    EXPECT_EQ(zk_frame.tris, 8u);
}

TEST_F(PrinterTest, WaveDisplacesEachGlyphOnItsCircle)
{
    mwk_system.anim_phase = 0.25f;
    mwk_system.wave_amplitude = 10.0f;
    print(TEXT_FX_WAVE | TEXT_FX_CENTER, 0, 0, "XYZ");
    ASSERT_EQ(rec.pieces.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const double a = i + 2 * 0.25;
        EXPECT_EQ(rec.pieces[i].text, std::string(1, "XYZ"[i]));
        EXPECT_NEAR(rec.pieces[i].x, -12 + 8 * i + std::cos(a) * 10, 1e-4);
        EXPECT_NEAR(rec.pieces[i].y, 4 + std::sin(a) * 10, 1e-4);
    }
    EXPECT_EQ(zk_frame.tris, 6u);

    // With no radius the glyphs stand where whole text would put them.
    mwk_system.wave_amplitude = 0.0f;
    rec.pieces.clear();
    print(TEXT_FX_WAVE | TEXT_FX_RIGHT, 100, 7, "XYZ");
    ASSERT_EQ(rec.pieces.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(rec.pieces[i].x, 76.0f + 8 * i);
        EXPECT_FLOAT_EQ(rec.pieces[i].y, 7.0f);
    }
}

TEST_F(PrinterTest, SparksFlyFromGlyphMiddlesOnlyWhileAnEffectRuns)
{
    const std::string text(400, 'M');
    mwk_system.wave_amplitude = 3.0f;
    mwk_system.anim_phase = 1.0f;

    // Without the wave, and while the word stands (combo_fx 250, bonus_fx 0), none.
    std::srand(7);
    print(TEXT_FX_SPARKS, 0, 0, text.c_str());
    combo_fx = 250;
    bonus_fx = 0;
    print(TEXT_FX_SPARKS | TEXT_FX_WAVE, 0, 0, text.c_str());
    EXPECT_TRUE(rec.sparks.empty());

    bonus_fx = 1;
    rec.pieces.clear();
    print(TEXT_FX_SPARKS | TEXT_FX_WAVE, 0, 0, text.c_str());
    ASSERT_EQ(rec.pieces.size(), text.size());
    size_t small = 0, big = 0;
    for (size_t i = 0; i < rec.sparks.size(); ++i) {
        const spark &s = rec.sparks[i];
        if (s.kind == 1) {
            ++small;
            EXPECT_EQ(s.life, 30);
            EXPECT_EQ(s.z, -3.0f);
            // A ring particle is always followed by a spark at the same point.
            ASSERT_LT(i + 1, rec.sparks.size());
            EXPECT_EQ(rec.sparks[i + 1].kind, 0);
            EXPECT_EQ(rec.sparks[i + 1].x, s.x);
            EXPECT_EQ(rec.sparks[i + 1].y, s.y);
            continue;
        }
        ++big;
        EXPECT_EQ(s.life, 100);
        EXPECT_EQ(s.z, -20.0f);
        // The middle of one of the displaced glyphs: 4 right of it, 4 below.
        bool at_a_glyph = false;
        for (const piece &p : rec.pieces)
            at_a_glyph |= std::fabs(p.x + 4 - s.x) < 1e-3 && std::fabs(p.y - 4 - s.y) < 1e-3;
        EXPECT_TRUE(at_a_glyph) << "spark at " << s.x << ", " << s.y;
    }
    // About one glyph in ten throws a spark, one in a hundred a ring as well.
    EXPECT_GT(big, 15u);
    EXPECT_LT(big, 80u);
    EXPECT_LT(small, big);
}

TEST_F(PrinterTest, FormattedTextIsDrawnVerbatim)
{
    // A name or key label with per cent signs is never read as a format.
    print(0, 0, 0, "50%d %s %%");
    zk_printf_to(&target, font, TEXT_FX_WAVE, 0, 0, -1.0f, 0, "%s", "%n");
    zk_printf_to(&target, font, 0, 0, 0, -1.0f, 0, "%03d%%", 7);
    ASSERT_EQ(rec.pieces.size(), 4u);
    EXPECT_EQ(rec.pieces[0].text, "50%d %s %%");
    EXPECT_EQ(rec.pieces[1].text, "%");
    EXPECT_EQ(rec.pieces[2].text, "n");
    EXPECT_EQ(rec.pieces[3].text, "007%");
}

TEST_F(PrinterTest, EmptyLongAndFontlessResults)
{
    print(TEXT_FX_SHADOW | TEXT_FX_WAVE | TEXT_FX_SPARKS, 0, 0, "");
    EXPECT_TRUE(rec.pieces.empty());
    EXPECT_EQ(zk_frame.tris, 0u);

    // Cut to the 512-byte buffer: 511 characters and the terminator.
    const std::string long_text(700, 'q');
    print(0, 0, 0, long_text.c_str());
    ASSERT_EQ(rec.pieces.size(), 1u);
    EXPECT_EQ(rec.pieces[0].text, std::string(511, 'q'));
    EXPECT_EQ(zk_frame.tris, 511u * 2);

    rec.pieces.clear();
    zk_printf_to(&target, nullptr, 0, 0, 0, -1.0f, 0, "%s", "x");
    zk_printf_ex(nullptr, nullptr, 0, 0, 0, -1.0f, 0, "%s", "x");
    EXPECT_TRUE(rec.pieces.empty());
}

TEST_F(PrinterTest, TextListGlowFollowsDetail)
{
    zk_text_list list;
    zk_text_put_glowing(list, true, 1, 5, 10, 16, {1, 2, 3}, "77");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].y, 8.0f);
    EXPECT_EQ(list[1].y, 12.0f);
    EXPECT_RGB(list[0].color, 155, 55, 55);
    EXPECT_RGB(list[1].color, 155, 55, 55);
    EXPECT_RGB(list[2].color, 1, 2, 3);
    for (const zk_text_item &i : list)
        EXPECT_EQ(i.flags, 16);

    list.clear();
    zk_text_put_glowing(list, true, 0, 5, 10, 0, {1, 2, 3}, "77");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].y, 10.0f);
    EXPECT_RGB(list[0].color, 255, 155, 155);

    list.clear();
    zk_text_put_glowing(list, false, 1, 5, 10, 0, {1, 2, 3}, "77");
    EXPECT_EQ(list.size(), 1u);
}

}  // namespace
