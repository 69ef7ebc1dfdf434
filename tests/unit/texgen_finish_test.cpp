// Texture painting on memory bitmaps: the finishing steps and the recipes'
// shapes and colours. No OpenGL is needed for this part.
#include <allegro.h>
#include <gtest/gtest.h>

#include <memory>

#include "world/texgen.h"

namespace {

// Lets a unique_ptr own a bitmap, so it is freed even when an ASSERT leaves the test early.
struct bitmap_deleter {
    void operator()(BITMAP *b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

class Painting : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        // create_bitmap, makecol and getr all follow this depth, so it has to be set before any
        // test makes a bitmap or compares a colour.
        set_color_depth(32);
    }
    bitmap_ptr filled(int w, int h, int r, int g, int b)
    {
        bitmap_ptr bmp(create_bitmap(w, h));
        clear_to_color(bmp.get(), makecol(r, g, b));
        return bmp;
    }
};

struct rgb {
    int r, g, b;
};
// Splits a pixel into channels so that tests can compare them one by one. The position must lie
// inside the bitmap: getpixel returns -1 outside it, which would read as white.
rgb at(BITMAP *bmp, int x, int y)
{
    const int c = getpixel(bmp, x, y);
    return {getr(c), getg(c), getb(c)};
}

// There is nothing to compare: the test passes when each step returns without touching the null
// pointer.
TEST_F(Painting, StepsIgnoreAMissingBitmap)
{
    zk_texgen_noise(nullptr, 100);
    zk_texgen_bevel(nullptr);
    zk_texgen_interpolate(nullptr);
    zk_texgen_frame(nullptr);
    zk_texgen_paint(nullptr, 3);
}

// Guards the borders, where part of the 3 x 3 neighbourhood is missing. If missing neighbours
// counted as black, a corner would average 4 pixels over 9 and its blue would fall from 200 to 88.
TEST_F(Painting, BlurKeepsAOneColourBitmapIncludingItsEdges)
{
    for (int side : {32, 64}) {
        auto bmp = filled(side, side, 90, 140, 200);
        zk_texgen_interpolate(bmp.get());
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++)
                ASSERT_EQ(getpixel(bmp.get(), x, y), makecol(90, 140, 200)) << x << "," << y;
    }
}

TEST_F(Painting, BlurSpreadsAPixelOverItsNeighbourhoodAtOneNinth)
{
    auto bmp = filled(8, 8, 0, 0, 0);
    // Each channel divides evenly by nine, so rounding plays no part: 252 / 9 = 28, 90 / 9 = 10
    // and 9 / 9 = 1.
    putpixel(bmp.get(), 3, 3, makecol(252, 90, 9));
    zk_texgen_interpolate(bmp.get());
    // All nine pixels must come out equal, which holds only if the blur reads the original values;
    // working in place would feed blurred pixels into their neighbours.
    for (int y = 2; y <= 4; y++)
        for (int x = 2; x <= 4; x++) {
            rgb c = at(bmp.get(), x, y);
            EXPECT_EQ(c.r, 28);
            EXPECT_EQ(c.g, 10);
            EXPECT_EQ(c.b, 1);
        }
    // Two pixels away from the source is already outside the 3 x 3 reach.
    EXPECT_EQ(getpixel(bmp.get(), 5, 3), makecol(0, 0, 0));
    EXPECT_EQ(getpixel(bmp.get(), 3, 1), makecol(0, 0, 0));
}

TEST_F(Painting, BlurLeavesPixelsThatWouldTurnIntoTheMaskColour)
{
    // The blurred value of a mask-coloured field is the mask colour, which
    // draw_sprite skips: the pixels keep what they had.
    auto bmp = filled(8, 8, 255, 0, 255);
    zk_texgen_interpolate(bmp.get());
    EXPECT_EQ(getpixel(bmp.get(), 4, 4), makecol(255, 0, 255));
}

TEST_F(Painting, NoiseBlendsGreyAtTheGivenStrength)
{
    auto none = filled(16, 16, 200, 10, 10);
    zk_texgen_noise(none.get(), 0);
    EXPECT_EQ(getpixel(none.get(), 5, 5), makecol(200, 10, 10));

    auto full = filled(16, 16, 200, 10, 10);
    // Full strength must replace the colour altogether. The starting channels 200 and 10 both lie
    // outside the accepted 100 to 199, so a pixel left as it was would fail.
    zk_texgen_noise(full.get(), 255);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            rgb c = at(full.get(), x, y);
            EXPECT_EQ(c.r, c.g);
            EXPECT_EQ(c.g, c.b);
            EXPECT_GE(c.r, 100);
            EXPECT_LE(c.r, 199);
        }
}

TEST_F(Painting, BevelLightensTheTopAndDarkensTheBottom)
{
    auto bmp = filled(40, 40, 100, 100, 100);
    zk_texgen_bevel(bmp.get());
    EXPECT_GT(at(bmp.get(), 20, 1).r, 100);   // top band
    // Row 38 mirrors row 1 in a bitmap 40 high, since 39 - 1 = 38.
    EXPECT_LT(at(bmp.get(), 20, 38).r, 100);  // bottom band
    EXPECT_EQ(at(bmp.get(), 20, 20).r, 100);  // middle untouched
}

TEST_F(Painting, FrameDrawsABlackOutlineAndAHalfDarkInnerOne)
{
    auto bmp = filled(32, 32, 200, 200, 200);
    zk_texgen_frame(bmp.get());
    EXPECT_EQ(getpixel(bmp.get(), 0, 0), makecol(0, 0, 0));
    EXPECT_EQ(getpixel(bmp.get(), 31, 17), makecol(0, 0, 0));
    // The second ring should be about half of 200; the bounds leave 20 either way for rounding.
    // Column 2 below is the first that must keep its full colour.
    const rgb inner = at(bmp.get(), 1, 10);
    EXPECT_GT(inner.r, 80);
    EXPECT_LT(inner.r, 120);
    EXPECT_EQ(getpixel(bmp.get(), 2, 10), makecol(200, 200, 200));
}

TEST_F(Painting, BlockRecipesHaveTheirKindsColours)
{
    // Dominant channels in the middle of each block: white, magenta, cyan,
    // yellow, blue, green, red, black.
    const bool lit[8][3] = {{1, 1, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0},
                            {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    for (int recipe = 0; recipe < 8; recipe++) {
        SCOPED_TRACE(recipe);
        bitmap_ptr bmp(create_bitmap(32, 32));
        zk_texgen_paint(bmp.get(), static_cast<uint8_t>(recipe));
        const rgb c = at(bmp.get(), 16, 16);
        const int ch[3] = {c.r, c.g, c.b};
        // A channel counts as lit above 110, and unlit channels must stay at or below it, so both
        // missing and stray colour fail.
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(ch[k] > 110, lit[recipe][k]) << "channel " << k << " = " << ch[k];
        // Brighter near the top than near the bottom.
        EXPECT_GT(at(bmp.get(), 16, 6).r + at(bmp.get(), 16, 6).g + at(bmp.get(), 16, 6).b,
                  at(bmp.get(), 16, 25).r + at(bmp.get(), 16, 25).g + at(bmp.get(), 16, 25).b);
    }
}

TEST_F(Painting, ShapesOfTheOtherRecipes)
{
    // Returns an owned n x n bitmap painted with one recipe. The cast limits recipes to 0 to 255.
    auto paint = [](int n, int recipe) {
        bitmap_ptr bmp(create_bitmap(n, n));
        zk_texgen_paint(bmp.get(), static_cast<uint8_t>(recipe));
        return bmp;
    };
    // These numbers must all paint the same pure red at this point; 255 is the largest recipe a
    // uint8_t can carry.
    for (int recipe : {12, 13, 15, 19, 255}) {
        auto bmp = paint(32, recipe);
        EXPECT_EQ(getpixel(bmp.get(), 7, 20), makecol(255, 0, 0)) << recipe;
    }
    auto spark = paint(32, 9);
    EXPECT_GT(at(spark.get(), 16, 16).r, 150);           // bright centre
    EXPECT_LT(at(spark.get(), 1, 1).r, 20);              // dark corner
    auto selector = paint(64, 16);
    EXPECT_EQ(getpixel(selector.get(), 32, 32), makecol(0, 0, 0));   // black middle
    EXPECT_GT(at(selector.get(), 8, 8).r, 120);          // bracket in the corner
    auto on = paint(64, 18);
    EXPECT_GT(at(on.get(), 32, 32).b, 200);              // white dot
    // The ring is sampled 19 pixels above the centre, at row 13, and told by which of red and
    // green is stronger, not by an exact shade.
    EXPECT_GT(at(on.get(), 32, 32 - 19).g, at(on.get(), 32, 32 - 19).r);  // green ring
    auto off = paint(64, 17);
    EXPECT_EQ(getpixel(off.get(), 32, 32), makecol(0, 0, 0));
    EXPECT_GT(at(off.get(), 32, 32 - 19).r, at(off.get(), 32, 32 - 19).g);  // pink ring
    auto panel = paint(128, 11);
    EXPECT_EQ(getpixel(panel.get(), 10, 54), makecol(100, 100, 100));  // the grey bar
    EXPECT_EQ(getpixel(panel.get(), 127, 0), makecol(0, 0, 0));
    auto pattern = paint(32, 14);
    // The two points are 16 pixels apart on one row, and must fall on fields of different colour.
    EXPECT_NE(getpixel(pattern.get(), 8, 8), getpixel(pattern.get(), 24, 8));  // checker
    // Tiny sizes must neither divide by zero nor loop for ever.
    for (int recipe = 0; recipe < 19; recipe++) {
        paint(1, recipe);
        paint(2, recipe);
    }
}

}  // namespace
