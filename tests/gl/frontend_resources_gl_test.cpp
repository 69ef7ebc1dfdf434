// The screens with the game's own resources (data/system.dat, built by
// `make`): its font and pictures, and the painted textures. Text must land
// where the screens put it, and with KESTRIX_SHOTS=DIR each frame is saved.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <cstring>

#include "flow/menus/menu_screen.h"
#include "frontend/hud.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend_gl_support.h"
#include "world/resources.h"
#include "hiscore/hiscore.h"
#include "input/vgamepad.h"

namespace {

// Draws the HUD, menus, name entry, intro, title, hall of fame and ending with the font and
// pictures from the built data file, and checks where their pixels land. SetUp swaps the built-in
// font for the loaded one, whose metrics give the expected widths and heights; without the data
// file the tests are skipped. Each step sets the flow globals a screen reads, draws it, and calls
// read_frame before save_shot, at or lit_box, which work on the frame read back. Globals and the
// loaded game carry over from step to step within a test.
class ResourcesGlTest : public FrontendGlTest {
protected:
    void SetUp() override
    {
        FrontendGlTest::SetUp();
        if (!use_built_data())
            GTEST_SKIP() << "data/system.dat is built by make";
        // The built-in font has to go before zk_init puts the loaded resources in its place.
        frontend_release_builtin_font();
        ASSERT_EQ(zk_init(), 1);
        // Entry 0 of the data file is the font. The pointer is borrowed from the loaded data, so
        // the fixture never frees it.
        measure = static_cast<FONT *>(zk_resources.system_data[0].dat);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp skipped or failed, and then there may be no
        // loaded data to release.
        if (zk_resources.system_data)
            zk_exit();
        FrontendGlTest::TearDown();
    }

    // The middle of the lit pixels within a window, in screen space.
    void expect_centred(int x0, int y0, int x1, int y1, float cx, float cy, const char *what)
    {
        int box[4];
        // A failed ASSERT returns from this helper only; the calling test goes on to its next
        // check.
        ASSERT_TRUE(lit_box(x0, y0, x1, y1, box)) << what;
        EXPECT_NEAR((box[0] + box[2]) / 2.0, cx, 3) << what;
        // Lit pixels need not fill the font's line height, so the vertical slack grows with it: a
        // height of 16 allows 10 either way.
        EXPECT_NEAR((box[1] + box[3]) / 2.0, cy, text_height(measure) / 2.0 + 2) << what;
    }

    FONT *measure = nullptr;
};

TEST_F(ResourcesGlTest, MenuTextSitsOnItsRowsWithTheGameFont)
{
    ASSERT_GT(text_height(measure), 8);
    time_fx = 30;
    menu_background();
    menu_main();
    read_frame();
    save_shot("real_menu_main");
    // The background fills the screen; the band lies behind START.
    EXPECT_FALSE(at(-310, -230).dark());
    // Drawn again without the background, whose lit pixels would otherwise fill the boxes measured
    // below.
    begin_frame();
    menu_main();
    read_frame();
    expect_centred(-200, -45, 200, -15, 0, -30, "START");
    expect_centred(-200, -195, 200, -165, 0, -180, "EXIT");
    const int exit_len = text_length(measure, "EXIT");
    int box[4];
    ASSERT_TRUE(lit_box(-200, -195, 200, -165, box));
    // Both box edges are lit pixels, hence the + 1: columns 10 to 49 are 40 pixels wide.
    EXPECT_NEAR(box[2] - box[0] + 1, exit_len, 4);
}

TEST_F(ResourcesGlTest, HudAndOverlaysWithTheGameFont)
{
    frontend_load_game(frontend_busy_game(STATE_PLAY));
    fxd = 50;
    zk_hud_draw();
    read_frame();
    save_shot("real_hud_play");
    // The score starts at x -310: the first column, from the left, where the
    // bar (the same all along a row) shows something else.
    int first = 320;
    // 320 stands for "not found" and also ends the outer loop, since the break leaves only the
    // inner one. If no column differs, it stays 320 and the check below fails.
    for (int x = -318; x < 0 && first == 320; ++x)
        for (int y = 192; y < 240; ++y) {
            const gl_pixel p = at(x, y), bar = at(-319, y);
            if (p.r != bar.r || p.g != bar.g || p.b != bar.b) {
                first = x;
                break;
            }
        }
    EXPECT_NEAR(first, -310, 3);
    // The clock "003" centred on (0, -215).
    begin_frame();
    zk_hud_draw();
    read_frame();
    expect_centred(-60, -239, 60, -190, 0, -215, "clock");

    begin_frame(0.1f, 0.1f, 0.3f);
    zk_game.play_state = STATE_LEVEL_END;
    time_fx = combo_fx = bonus_fx = 250;
    afm = 6;
    zk_hud_draw();
    read_frame();
    save_shot("real_hud_tally");

    begin_frame();
    zk_game.play_state = STATE_PAUSE;
    mwk_system.wave_amplitude = 0.0f;
    menu_sel = 1;
    zk_hud_draw();
    read_frame();
    save_shot("real_hud_pause");

    begin_frame(0.1f, 0.1f, 0.3f);
    zk_game.play_state = STATE_GAME_OVER;
    std::strcpy(hien, "KESTRIX");
    // Key 10 is not A, so the selection ring stays away from the letter measured below.
    menu_sel = 10;
    time_fx = 250;
    zk_hud_draw();
    // Drawn over the HUD in the same frame, with no begin_frame between them.
    zk_hiscore_entry();
    read_frame();
    save_shot("real_name_entry");
    expect_centred(-260, -20, -180, 40, -220, 10, "A");
}

TEST_F(ResourcesGlTest, OtherScreensWithTheGameResources)
{
    time_fx = 250;
    combo_fx = 250;
    zk_intro();
    read_frame();
    save_shot("real_intro");
    EXPECT_FALSE(at(0, 16).dark());

    begin_frame();
    bonus_fx = 250;
    zk_title();
    read_frame();
    save_shot("real_title");
    EXPECT_TRUE(at(0, 100).dark());

    // The rows run from a six-digit score and a seven-letter name down to a zero score with an
    // empty name. Entries past those listed are zeroed, as the whole table is copied.
    const hiscore_entry entries[HISCORE_COUNT] = {
        {987654, 36, "ACE"}, {50000, 35, "100%"}, {4000, 12, "KESTRIX"}, {300, 2, "BOB"},
        {0, 1, ""}};
    std::memcpy(hiscore_entries, entries, sizeof entries);
    const auto menu = [this](const char *name, void (*screen)()) {
        begin_frame();
        menu_background();
        screen();
        read_frame();
        save_shot(name);
    };
    menu_ofs = 3;
    menu_sel = 0;
    menu("real_halloffame", menu_halloffame);
    const int32_t keys[10] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_Z,
                              KEY_X,  KEY_ENTER, KEY_ESC, KEY_A,    KEY_S};
    // Each binding is an Allegro key code combined with the flag that marks it as a keyboard key.
    for (int i = 0; i < 10; ++i)
        settings.controls[i] = VGAMEPAD_KEYBOARD | keys[i];
    menu_ofs = 1;
    menu_sel = 1;
    menu("real_controls", menu_setcontrols);
    menu_ofs = 0;
    menu_sel = 0;
    menu("real_audio", menu_setaudio);

    begin_frame(0.1f, 0.1f, 0.3f);
    afm = 2;
    menu_fx = 120.0f;
    zk_ending_text();
    read_frame();
    save_shot("real_ending");
    expect_centred(-300, -40, 300, 40, 0, 0, "ending line");
    // Every ending line fits the screen with the game's font.
    for (int i = 0; i < ZK_STRINGLETS && stringlets[i]; ++i)
        EXPECT_LE(text_length(measure, stringlets[i]), 600) << stringlets[i];
}

}  // namespace
