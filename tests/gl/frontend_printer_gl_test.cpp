// The printer in a real AllegroGL window: text lands where its flags place
// it, shadows fall 2 units below, and formatted text is drawn verbatim.
// GoogleTest first: the X headers behind AllegroGL define names it uses.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include "frontend/gl2d.h"
#include "frontend/text.h"
#include "frontend_gl_support.h"
#include "world/resources.h"

namespace {

using PrinterGlTest = FrontendGlTest;

void print(int flags, float x, float y, int color, const char *text)
{
    zk_printf_ex(font, zk_resources.fonts[0], flags, x, y, -1.0f, color, "%s", text);
}

TEST_F(PrinterGlTest, PlacedTextLandsOnItsPoint)
{
    struct {
        int flags;
        int left, top;  // expected glyph cell: left edge, top edge
    } cases[] = {
        {0, 100, -50},
        {TEXT_FX_CENTER, 92, -46},
        {TEXT_FX_RIGHT, 84, -50},
        {TEXT_FX_HCENTER | TEXT_FX_VCENTER, 92, -46},
    };
    for (const auto &c : cases) {
        begin_frame();
        zk_gl_ortho();
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        // "HH": 16 units long, 8 tall; an H fills its cell from the left
        // column to the right but one and from the top row to the bottom but one.
        print(c.flags, 100, -50, makecol(255, 0, 0), "HH");
        read_frame();
        int box[4];
        ASSERT_TRUE(lit_box(0, -120, 200, 20, box)) << "flags " << c.flags;
        EXPECT_EQ(box[0], c.left) << "flags " << c.flags;
        EXPECT_NEAR(box[3], c.top - 1, 1) << "flags " << c.flags;
        EXPECT_LE(box[2], c.left + 15);
        EXPECT_GE(box[1], c.top - 8);
        const gl_pixel p = at(box[0], box[3]);
        EXPECT_EQ(p.r, 255);
        EXPECT_EQ(p.g, 0);
    }
}

TEST_F(PrinterGlTest, ShadowIsHalfBrightTwoBelow)
{
    zk_gl_ortho();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    print(TEXT_FX_SHADOW, 0, 0, makecol(200, 200, 200), "I");
    read_frame();
    int box[4];
    ASSERT_TRUE(lit_box(-20, -20, 20, 20, box));
    // The shadow's lowest rows stick out two below the text.
    EXPECT_EQ(at(box[0], box[1]).r, 100);
    EXPECT_EQ(at(box[0], box[3]).r, 200);
}

TEST_F(PrinterGlTest, PercentSignsAreDrawnAsTheyAre)
{
    const char *name = "5%d%s";
    zk_gl_ortho();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    print(0, -100, 0, makecol(255, 255, 255), name);
    read_frame();
    const std::vector<unsigned char> ours = pixels;

    begin_frame();
    zk_gl_ortho();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    // AllegroGL's own colour-taking printer formats twice: doubled signs come
    // out as the name.
    allegro_gl_printf(zk_resources.fonts[0], -100, 0, -1.0f, makecol(255, 255, 255), "%s",
                      "5%%d%%s");
    read_frame();
    EXPECT_TRUE(ours == pixels);
    int box[4];
    ASSERT_TRUE(lit_box(-110, -20, 0, 20, box));
    // Five glyphs wide: the per cent signs and letters are all there.
    EXPECT_GT(box[2] - box[0], 4 * 8);
}

}  // namespace
