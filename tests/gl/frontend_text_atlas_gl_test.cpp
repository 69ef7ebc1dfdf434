// Text drawn from the glyph atlas against the same text drawn through
// AllegroGL's font lists (what the printer falls back to without an atlas),
// read back pixel for pixel, with the built-in font and with the game's own.
//
// Under llvmpipe a glyph drawn at exactly one texel per pixel is sampled
// with the magnification filter or, when rounding makes its scale a hair
// below one, with the minification filter. A matrix per glyph and absolute
// positions round differently, so at fractional positions (waves, centred
// texts of odd length) single pixels may take the other filter. With the
// minification filter pinned to the magnification filter on every texture,
// what remains is the rounding of interpolation: one level at most.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "flow/menus/menu_screen.h"
#include "frontend/hud.h"
#include "frontend/gl2d.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "frontend/text_list.h"
#include "frontend_gl_support.h"
#include "screen_cases.h"
#include "world/glyph_atlas.h"
#include "world/particles.h"
#include "world/resources.h"

namespace {

struct difference {
    int pixels = 0;  // pixels that differ at all
    int most = 0;    // the largest difference of a colour component
};

class TextAtlasGlTest : public FrontendGlTest {
protected:
    bool game_font = false;

    void TearDown() override
    {
        if (game_font)
            zk_exit();
        FrontendGlTest::TearDown();
    }

    // The game's font from data/system.dat in place of the built-in one.
    bool use_game_font()
    {
        if (!use_built_data())
            return false;
        frontend_release_builtin_font();
        game_font = zk_init() == 1;
        return game_font;
    }

    static void pin_filters()
    {
        for (GLuint name = 1; name < 1000; name++)
            if (glIsTexture(name)) {
                glBindTexture(GL_TEXTURE_2D, name);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            }
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    void draw(const screen_case &c)
    {
        frontend_reset_flow_globals();
        mwk_system.anim_phase = 0.7f;
        zk_particles_clear();
        std::srand(7);
        c.set_up();
        begin_frame(c.clear[0], c.clear[1], c.clear[2]);
        c.draw();
        read_frame();
    }

    // The atlas's picture against the lists'; both saved with KESTRIX_SHOTS.
    difference compare(const screen_case &c)
    {
        zk_glyph_atlas *atlas = zk_resources.glyphs;
        EXPECT_NE(atlas, nullptr);
        zk_resources.glyphs = nullptr;
        draw(c);
        save_shot(c.name + "_lists");
        const std::vector<unsigned char> lists = pixels;
        zk_resources.glyphs = atlas;
        draw(c);
        save_shot(c.name + "_atlas");
        difference d;
        for (size_t i = 0; i < pixels.size(); i += 3) {
            int most = 0;
            for (size_t k = i; k < i + 3; k++)
                most = std::max(most, std::abs(pixels[k] - lists[k]));
            d.pixels += most > 0;
            d.most = std::max(d.most, most);
        }
        int box[4];
        EXPECT_TRUE(lit_box(-320, -240, 319, 239, box)) << c.name << " shows nothing";
        return d;
    }
};

screen_case hud(const char *name, int8_t state, std::function<void()> more, float r = 0, float g = 0, float b = 0)
{
    return hud_case(name, state, std::move(more), r, g, b);
}

screen_case menu(const char *name, int sys, void (*screen)()) { return menu_case(name, sys, 1, screen); }

screen_case tally()
{
    return hud("tally", STATE_LEVEL_END,
               [] {
                   afm = 6;
                   time_fx = combo_fx = bonus_fx = 250;
               },
               0.1f, 0.1f, 0.3f);
}

std::vector<screen_case> every_screen()
{
    return {
        tally(),
        // In play the level banner waves as it flies off; before play it
        // waves in the middle of the screen.
        hud("hud_play", STATE_PLAY, [] {}, 0.5f, 0.57f, 0.6f),
        hud("level_banner_waving", STATE_LEVEL_START, [] {}),
        hud("tally_sliding", STATE_LEVEL_END,
            [] {
                afm = 4;
                fxd = 77;
                time_fx = 120;
            }),
        hud("pause_waving", STATE_PAUSE, [] { mwk_system.wave_amplitude = 40.0f; }),
        hud("game_over_waving", STATE_GAME_OVER,
            [] {
                gameover = 1;
                fxd = 10;
            },
            0.1f, 0.1f, 0.3f),
        {"intro_sparks",
         [] {
             time_fx = 250;
             combo_fx = 160;
         },
         zk_intro,
         {0, 0, 0}},
        {"ending_waving",
         [] {
             afm = 2;
             menu_fx = 30.0f;
         },
         zk_ending_text,
         {0.1f, 0.1f, 0.3f}},
        menu("menu_main", MENU_MAIN, menu_main),
        menu("menu_audio", MENU_SETAUDIO, menu_setaudio),
        menu("menu_controls", MENU_SETCONTROLS, menu_setcontrols),
        menu("menu_visuals", MENU_SETPERF, menu_setperf),
        menu("menu_halloffame", MENU_HALLOFFAME, menu_halloffame),
    };
}

TEST_F(TextAtlasGlTest, TallyIsTheListsPixelForPixel)
{
    const difference builtin = compare(tally());
    EXPECT_EQ(builtin.pixels, 0) << "built-in font, largest difference " << builtin.most;
    if (!use_game_font())
        GTEST_SKIP() << "data/system.dat is built by make";
    const difference game = compare(tally());
    EXPECT_EQ(game.pixels, 0) << "game font, largest difference " << game.most;
}

TEST_F(TextAtlasGlTest, EveryScreenWithinRoundingOfTheListsBuiltinFont)
{
    pin_filters();
    for (const screen_case &c : every_screen())
        EXPECT_LE(compare(c).most, 1) << c.name;
}

TEST_F(TextAtlasGlTest, EveryScreenWithinRoundingOfTheListsGameFont)
{
    if (!use_game_font())
        GTEST_SKIP() << "data/system.dat is built by make";
    pin_filters();
    for (const screen_case &c : every_screen())
        EXPECT_LE(compare(c).most, 1) << c.name;
}

TEST_F(TextAtlasGlTest, TextComesFromTheAtlasTexture)
{
    zk_gl_ortho();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    zk_printf_ex(font, zk_resources.fonts[0], TEXT_FX_CENTER, 0, 0, -1.0f, makecol(255, 255, 255),
                 "%s", "ATLAS");
    read_frame();
    int box[4];
    ASSERT_TRUE(lit_box(-60, -20, 60, 20, box));

    // A blank atlas: the same print lights nothing.
    const zk_glyph_atlas *atlas = zk_resources.glyphs;
    const std::vector<unsigned char> blank(atlas->texels.size(), 0);
    glBindTexture(GL_TEXTURE_2D, atlas->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas->width, atlas->height, GL_RED,
                    GL_UNSIGNED_BYTE, blank.data());
    begin_frame();
    zk_gl_ortho();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    zk_printf_ex(font, zk_resources.fonts[0], TEXT_FX_CENTER, 0, 0, -1.0f, makecol(255, 255, 255),
                 "%s", "ATLAS");
    read_frame();
    EXPECT_FALSE(lit_box(-60, -20, 60, 20, box));
}

TEST_F(TextAtlasGlTest, LeavesTheStateTheListsLeave)
{
    struct state {
        GLint texture, front;
        GLfloat colour[4];
    };
    const auto print_and_read = [] {
        glBindTexture(GL_TEXTURE_2D, zk_texturepool[3]);
        glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
        glFrontFace(GL_CCW);
        zk_text_list list;
        zk_text_put(list, 0, 0, TEXT_FX_SHADOW, {10, 20, 30}, "first");
        zk_text_put(list, 0, 40, TEXT_FX_WAVE, {200, 100, 50}, "last");
        zk_text_list_draw(list);
        state s{};
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
        glGetIntegerv(GL_FRONT_FACE, &s.front);
        glGetFloatv(GL_CURRENT_COLOR, s.colour);
        return s;
    };
    zk_gl_ortho();
    zk_glyph_atlas *atlas = zk_resources.glyphs;
    zk_resources.glyphs = nullptr;
    const state lists = print_and_read();
    zk_resources.glyphs = atlas;
    const state batch = print_and_read();
    EXPECT_EQ(batch.texture, lists.texture);
    EXPECT_EQ(batch.texture, static_cast<GLint>(zk_texturepool[3]));
    EXPECT_EQ(batch.front, lists.front);
    EXPECT_EQ(batch.front, GL_CCW);
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(batch.colour[k], lists.colour[k]) << k;
    EXPECT_FLOAT_EQ(batch.colour[0], 200 / 255.0f);
}

}  // namespace
