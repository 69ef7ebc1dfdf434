// The screens in a real AllegroGL window: what they draw lands where it
// should, and each leaves the projection and blending as the next expects.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <cmath>

#include "flow/menus/menu_screen.h"
#include "frontend/hud.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend_gl_support.h"
#include "game/level.h"
#include "video/frame_stats.h"
#include "video/view.h"

namespace {

class ScreensGlTest : public FrontendGlTest {
protected:
    void SetUp() override
    {
        FrontendGlTest::SetUp();
        frontend_sample_game g;
        g.score = 4321;
        g.level_no = 3;
        g.destroyed = 5;
        g.quota = 20;
        g.clock = 7;
        frontend_load_game(g);
        combo_fx = bonus_fx = 250;
        fxd = 50;
    }

    // After a screen: 3D projection, modelview matrix, no blending.
    void expect_3d_state()
    {
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        GLdouble actual[16], expected[16];
        glGetDoublev(GL_PROJECTION_MATRIX, actual);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        mwk_view_perspective();  // the game's 3D projection of the 640x480 window
        glMatrixMode(GL_PROJECTION);
        glGetDoublev(GL_PROJECTION_MATRIX, expected);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-6) << i;
    }
};

TEST_F(ScreensGlTest, HudTopBarClockAndCounterInPlay)
{
    zk_hud_draw();
    read_frame();
    expect_3d_state();
    // The bar runs from light grey at the top edge to dark blue at y 190.
    EXPECT_GT(at(-150, 239).r, 190);
    const gl_pixel low = at(-150, 190);
    EXPECT_LT(low.r, 10);
    EXPECT_NEAR(low.b, 77, 3);
    EXPECT_TRUE(at(-150, 186).dark());
    // The idle clock "007" centred on (0, -215), in cyan, under its caption.
    int box[4];
    ASSERT_TRUE(lit_box(-40, -235, 40, -203, box));
    EXPECT_NEAR((box[0] + box[2]) / 2.0, 0, 2);
    EXPECT_NEAR((box[1] + box[3]) / 2.0, -215, 2);
    const gl_pixel digit = at(box[0], (box[1] + box[3]) / 2);
    EXPECT_GT(digit.g, digit.r);
    // Panels hidden: nothing in the lower corners.
    EXPECT_FALSE(lit_box(-320, -240, -200, -120, box));
    EXPECT_FALSE(lit_box(200, -240, 319, -120, box));
}

TEST_F(ScreensGlTest, HudPanelsAndPickedBlock)
{
    combo_fx = bonus_fx = 0;
    zk_game.combo = 4;
    zk_game.bonus = 6;
    frontend_sample_cube cube(3);
    cube.at(1, 0, 2).tex = 2;
    zk_game.level = &cube.level;
    zk_game.pick_col = 1;
    zk_game.pick_plane = 0;
    zk_hud_draw();
    read_frame();
    zk_game.level = nullptr;
    // The picked block's face, white, left and right of the level number.
    EXPECT_EQ(at(-50, 215).r, 255);
    EXPECT_EQ(at(50, 215).b, 255);
    EXPECT_TRUE(at(-80, 215).dark() || at(-80, 215).b > 0);
    // Both panels in the lower corners.
    EXPECT_FALSE(at(-300, -200).dark());
    EXPECT_FALSE(at(300, -200).dark());
    EXPECT_TRUE(at(0, -150).dark());
}

TEST_F(ScreensGlTest, LevelEndBandsCloseThenTheClearColourTakesOver)
{
    zk_game.play_state = STATE_LEVEL_END;
    time_fx = 100;
    zk_hud_draw();
    read_frame();
    // The red bands reach 100 units in from the bottom and the top.
    const gl_pixel bottom = at(0, -180);
    EXPECT_GT(bottom.r, bottom.b);
    EXPECT_TRUE(at(0, -100).dark());

    struct {
        uint32_t destroyed;
        float r, b;
    } cases[] = {{5, 0.3f, 0.1f}, {20, 0.1f, 0.3f}};
    for (const auto &c : cases) {
        zk_game.destroyed = c.destroyed;
        time_fx = 250;
        zk_hud_draw();
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        EXPECT_FLOAT_EQ(clear[0], c.r);
        EXPECT_FLOAT_EQ(clear[2], c.b);
    }
}

TEST_F(ScreensGlTest, MenuBandBehindTheSelectedRowOnlyWhenStill)
{
    menu_sel = 1;
    menu_ofs = 1;
    menu_main();
    read_frame();
    expect_3d_state();
    // Row 2 at y -130: (0.2, 0.2, 0.5) on its middle line, fading out 20 up and down.
    const gl_pixel mid = at(300, -130);
    EXPECT_NEAR(mid.r, 51, 3);
    EXPECT_NEAR(mid.b, 127, 3);
    EXPECT_LT(at(300, -149).b, 16);
    EXPECT_TRUE(at(300, -80).dark());
    // The band and four triangles per character of shadowed text.
    EXPECT_EQ(zk_frame.tris, 4u + (9 + 5 + 11 + 7 + 12 + 4) * 4u);

    begin_frame();
    menu_fx = 3.0f;
    menu_main();
    read_frame();
    EXPECT_TRUE(at(300, -130).dark());
}

TEST_F(ScreensGlTest, NameEntryRingAroundTheSelectedKey)
{
    menu_sel = 25;
    zk_hiscore_entry();
    read_frame();
    expect_3d_state();
    // The ring's frame around Z at (-88, -70): 80 by 70 units.
    EXPECT_FALSE(at(-127, -70).dark());
    EXPECT_FALSE(at(-49, -70).dark());
    EXPECT_FALSE(at(-88, -104).dark());
    EXPECT_TRUE(at(-88, -108).dark());
    // The white Z in its middle; A, not selected, in cyan.
    auto brightest = [this](int x0, int y0, int x1, int y1) {
        gl_pixel best{0, 0, 0};
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (at(x, y).r + at(x, y).g > best.r + best.g)
                    best = at(x, y);
        return best;
    };
    const gl_pixel z = brightest(-94, -76, -82, -64);
    EXPECT_EQ(z.r, 255);
    EXPECT_EQ(z.b, 255);
    // (Where the shadow shows through, the cyan brightens a little.)
    const gl_pixel a = brightest(-226, 4, -214, 16);
    EXPECT_GE(a.r, 105);
    EXPECT_LT(a.r, 150);
    EXPECT_GT(a.g - a.r, 80);
}

TEST_F(ScreensGlTest, AudioBarsAndPerformanceRings)
{
    settings.music = 127;
    settings.sfx = 0;
    menu_setaudio();
    read_frame();
    expect_3d_state();
    // White on the middle line, green toward the edges, red after the volume.
    const gl_pixel middle = at(0, -30), green = at(0, -39), red = at(150, -39);
    EXPECT_GT(middle.r, 230);
    EXPECT_GT(middle.g, 230);
    EXPECT_GT(green.g, 200);
    EXPECT_LT(green.r, 80);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 80);
    // Effects at 0: no bar, "OFF" right-aligned at 220 instead.
    EXPECT_TRUE(at(0, -80).dark());
    int box[4];
    ASSERT_TRUE(lit_box(150, -90, 230, -70, box));
    EXPECT_NEAR(box[2], 219, 2);

    begin_frame();
    settings.aggressive_task = 1;
    settings.fullscreen = 0;
    menu_setperf();
    read_frame();
    // The left ring of AGGRESSIVE TASK is green, the right one white.
    const gl_pixel left = at(151, -80), right = at(201, -80);
    EXPECT_EQ(left.g, 255);
    EXPECT_LT(left.b, 10);
    EXPECT_GT(right.b, 240);
}

TEST_F(ScreensGlTest, IntroPictureAndTitle)
{
    time_fx = 250;
    combo_fx = 0;
    bonus_fx = 0;
    zk_intro();
    read_frame();
    // A 256-unit square centred on (0, 16), at full brightness.
    EXPECT_EQ(at(-128, 16).g, 255);
    EXPECT_TRUE(at(-130, 16).dark());
    EXPECT_FALSE(at(0, 142).dark());
    EXPECT_TRUE(at(0, 146).dark());
    EXPECT_EQ(zk_frame.tris, 2u);

    begin_frame();
    bonus_fx = 250;
    zk_title();
    read_frame();
    EXPECT_EQ(at(-256, 0).r, 255);
    EXPECT_TRUE(at(-258, 0).dark());
    EXPECT_TRUE(at(0, 66).dark());
}

}  // namespace
