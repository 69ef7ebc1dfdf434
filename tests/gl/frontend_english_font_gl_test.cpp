// English draws the same pixels from the font that carries every language's
// letters as from the game font of data/system.dat alone: every screen, read
// back byte for byte, in a 640 x 480 window (the atlas of the font's own
// glyphs) and in larger ones (the atlas drawn from the outlines at the
// window's scale). The extra letters widen the atlas texture; none of the
// English glyphs may move, blur or change a pixel because of them.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "engine/settings.h"
#include "engine/system.h"
#include "flow/menus/menu_screen.h"
#include "frontend/globals.h"
#include "frontend/hud.h"
#include "frontend/menu_ids.h"
#include "frontend/screens.h"
#include "frontend_sample.h"
#include "screen_cases.h"
#include "game/game.h"
#include "hiscore/hiscore.h"
#include "input/vgamepad.h"
#include "support/harness.h"
#include "test_window.h"
#include "video/frame_stats.h"
#include "video/view.h"
#include "world/glyph_atlas.h"
#include "world/particles.h"
#include "world/resources.h"

namespace {

struct window_size {
    int width, height;
};

// The printer's fonts: AllegroGL's conversion and the glyph atlas.
struct printer_fonts {
    FONT *lists = nullptr;
    zk_glyph_atlas *atlas = nullptr;
};

screen_case menu(const char *name, int32_t sys, int32_t sel, void (*screen)()) { return menu_case(name, sys, sel, screen); }

screen_case hud(const char *name, int8_t state, std::function<void()> more, float r = 0.1f, float g = 0.1f,
                float b = 0.3f)
{
    return hud_case(name, state, std::move(more), r, g, b);
}

std::vector<screen_case> every_screen()
{
    std::vector<screen_case> cases = {
        {"intro", [] { time_fx = 250; }, zk_intro, {0, 0, 0}},
        {"title", [] { bonus_fx = 250; }, zk_title, {0, 0, 0}},
        menu("main menu", MENU_MAIN, 1, menu_main),
        menu("new game", MENU_NEWGAME, 2, menu_newgame),
        menu("exit question", MENU_EXITCONFIRM, 1, menu_exitconfirm),
        menu("options", MENU_OPTIONS, 1, menu_options),
        menu("audio options", MENU_SETAUDIO, 1, menu_setaudio),
        menu("controls", MENU_SETCONTROLS, 1, menu_setcontrols),
        menu("key capture", MENU_DEFININGCONTROLS, 4, menu_definingcontrols),
        menu("visuals", MENU_SETPERF, 1, menu_setperf),
        menu("hall of fame", MENU_HALLOFFAME, 0, menu_halloffame),
        hud("level play", STATE_PLAY, [] {}, 131 / 255.0f, 146 / 255.0f, 154 / 255.0f),
        hud("level banner", STATE_LEVEL_START,
            [] { std::snprintf(zk_game.hint, sizeof zk_game.hint, "%s", "TURN THE PLANES WITH Q AND E"); }),
        hud("tally", STATE_LEVEL_END,
            [] {
                afm = 6;
                time_fx = combo_fx = bonus_fx = 250;
            }),
        hud("pause", STATE_PAUSE, [] { mwk_system.wave_amplitude = 20.0f; }),
        hud("give-up question", STATE_PAUSE,
            [] {
                pauseexit = 1;
                menu_sel = 1;
            }),
        hud("game over", STATE_GAME_OVER,
            [] {
                gameover = 1;
                fxd = 10;
            }),
        {"name entry",
         [] {
             frontend_load_game(frontend_busy_game(STATE_GAME_OVER));
             menu_sel = 7;
             std::strcpy(hien, "KES");
         },
         [] {
             zk_hud_draw();
             zk_hiscore_entry();
         },
         {0.1f, 0.1f, 0.3f}},
        {"ending",
         [] {
             afm = 2;
             menu_fx = 30.0f;
         },
         zk_ending_text,
         {0.1f, 0.1f, 0.3f}},
    };
    for (int32_t page = MENU_HOWTO; page <= MENU_HOWTO_LAST; ++page)
        cases.push_back(menu("how to play", page, 0, menu_howto));
    return cases;
}

class EnglishFontGlTest : public ::testing::TestWithParam<window_size> {
protected:
    std::unique_ptr<kx::private_display> display;
    mwk_settings settings{};
    std::vector<unsigned char> pixels;

    // The window and its context go before their display does.
    void TearDown() override
    {
        zk_exit();
        allegro_exit();
        display.reset();
        mwk_system.settings = nullptr;
        mwk_paths.data = mwk_paths_record{}.data;
    }

    void draw(const screen_case &c)
    {
        frontend_reset_flow_globals();
        mwk_system.anim_phase = 0.7f;
        zk_particles_clear();
        hiscore_set_defaults();
        std::srand(7);
        c.set_up();
        glClearColor(c.clear[0], c.clear[1], c.clear[2], 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        zk_frame.tris = 0;
        c.draw();
        glFinish();
        pixels.assign(static_cast<size_t>(mwk_view.width) * mwk_view.height * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, mwk_view.width, mwk_view.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    }

    // Every screen with the fonts in place, one picture each: from the
    // atlas, then through AllegroGL's font lists (the printer's fallback).
    std::vector<std::vector<unsigned char>> every_picture()
    {
        std::vector<std::vector<unsigned char>> pictures;
        zk_glyph_atlas *atlas = zk_resources.glyphs;
        for (zk_glyph_atlas *use : {atlas, static_cast<zk_glyph_atlas *>(nullptr)}) {
            zk_resources.glyphs = use;
            for (const screen_case &c : every_screen()) {
                draw(c);
                pictures.push_back(pixels);
            }
        }
        zk_resources.glyphs = atlas;
        return pictures;
    }
};

TEST_P(EnglishFontGlTest, EveryScreenIsTheGameFontsAlonePixelForPixel)
{
    const window_size size = GetParam();
    display = std::make_unique<kx::private_display>(std::to_string(size.width) + "x" + std::to_string(size.height) +
                                                    "x24");
    ASSERT_TRUE(display->ready());
    ASSERT_TRUE(gl_window_open(size.width, size.height, 32)) << allegro_error;
    mwk_view_set(size.width, size.height);
    settings.detail = 1;
    settings.music = 127;
    settings.sfx = 255;
    mwk_system.settings = &settings;
    mwk_paths.data = KESTRIX_BUILT_DATA_DIR;
    if (access(KESTRIX_BUILT_DATA_DIR "/system.dat", R_OK) != 0)
        GTEST_SKIP() << "data/system.dat is built by make";
    ASSERT_EQ(zk_init(), 1);
    zk_glyphs_follow_view();
    ASSERT_NE(zk_resources.text_font, nullptr) << "the font with every language's letters";
    ASSERT_NE(zk_resources.glyphs, nullptr);
    const std::vector<std::vector<unsigned char>> extended = every_picture();

    // The game font alone, as the printer had it before the other languages.
    FONT *base = static_cast<FONT *>(zk_resources.system_data[0].dat);
    const printer_fonts wide{zk_resources.fonts[0], zk_resources.glyphs};
    FONT *text_font = zk_resources.text_font;
    zk_resources.text_font = nullptr;
    zk_resources.fonts[0] = allegro_gl_convert_allegro_font(base, AGL_FONT_TYPE_TEXTURED, 1.0);
    zk_resources.glyphs = zk_glyph_atlas_build_for(base, {KESTRIX_FONT_FILE, KESTRIX_FONT_PIXELS}, mwk_view.scale);
    ASSERT_NE(zk_resources.glyphs, nullptr);
    ASSERT_NE(wide.atlas->beyond, nullptr) << "the other languages' letters";
    const std::vector<std::vector<unsigned char>> alone = every_picture();
    zk_glyph_atlas_destroy(zk_resources.glyphs);
    allegro_gl_destroy_font(zk_resources.fonts[0]);
    zk_resources.glyphs = wide.atlas;
    zk_resources.fonts[0] = wide.lists;
    zk_resources.text_font = text_font;

    const std::vector<screen_case> cases = every_screen();
    ASSERT_EQ(alone.size(), 2 * cases.size());
    ASSERT_EQ(extended.size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i) {
        size_t differ = 0;
        for (size_t k = 0; k < alone[i].size(); k += 3)
            differ += std::memcmp(&alone[i][k], &extended[i][k], 3) != 0;
        EXPECT_EQ(differ, 0u) << cases[i % cases.size()].name << (i < cases.size() ? ", from the atlas" : ", through the font lists")
                              << ": pixels that differ";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, EnglishFontGlTest,
                         ::testing::Values(window_size{640, 480}, window_size{800, 600}, window_size{1280, 720},
                                           window_size{1920, 1080}),
                         [](const ::testing::TestParamInfo<window_size> &info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
