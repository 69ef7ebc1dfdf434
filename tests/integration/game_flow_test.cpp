// The real game under Xvfb, driven with real key events through its menus
// and a level, each run ending in a clean exit; checked through the files it
// writes and its exit status.
#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "datafile_writer.h"
#include "world/resources.h"
#include "support/harness.h"
#include "support/screens.h"
#include "support/session.h"

namespace {

using kx::config_value;
using kx::image;

using GameFlow = kx::game_test;

TEST_F(GameFlow, IntroTitleAndTheExitQuestion)
{
    kx::game_session game("flow-exit");
    game.start();
    game.to_main_menu();

    // The title bar keeps showing the frame rate.
    kx::wait_seconds(1.1);
    const std::string title = kx::window_title(game.window());
    EXPECT_TRUE(kx::title_shows_frames(title)) << title;

    game.choose_row("Escape", "main menu", -180);  // Cancel on the main menu only highlights EXIT
    EXPECT_TRUE(game.box.running());
    const kx::run_result r = game.quit_from_exit();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(game.box.log().find("Shutdown requested"), std::string::npos);
}

// The music's volume as the audio options draw it: a bar from -35 whose
// last 255 - volume units (up to 220) are red. The bar is white along its
// middle line (-30) and takes its colours toward its edges.
int music_volume(const image &img)
{
    const auto red = [](const kx::rgb &c) { return c.r >= 250 && c.r - c.g >= 30; };
    const int y = kx::view_y(img, -35);
    const int red_units = kx::count_pixels(img, {kx::view_x(img, -35), y, kx::view_x(img, 220), y + 1}, red);
    return 255 - red_units * 640 / std::max(1, kx::view_x(img, 320) - kx::view_x(img, -320));
}

TEST_F(GameFlow, OptionsChangeTheMusicVolumeAndTheTenKeys)
{
    kx::game_session game("flow-options");
    game.start();
    game.to_main_menu();

    game.walk("main menu", "Down", {-30, -80});
    game.choose_row("space", "options", -180);  // OPTIONS; BACK highlighted
    game.walk("options", "Up", {-130, -80, -30});
    game.choose_row("space", "audio options", -180);  // AUDIO; RESET CHANGES highlighted
    game.walk("audio options", "Up", {-130, -80, -30});  // MUSIC
    for (int volume : {254, 253, 252}) {
        game.press("Left");
        game.wait_for("music at " + std::to_string(volume), [&](const image &i) {
            return kx::screen_kind(i) == "audio options" && music_volume(i) == volume;
        }, 10.0);
    }
    game.walk("audio options", "Down", {-80, -130});
    game.choose_row("space", "options", -30);  // SAVE AND RETURN: the options on AUDIO
    game.walk("options", "Down", {-80});
    game.choose_row("space", "controls", -130);  // CONTROLS; SAVE AND RETURN highlighted
    game.walk("controls", "Up", {-80});
    game.press("space");  // REDEFINE CONTROLS: the capture starts
    const auto capturing = [&game](int row) {
        game.wait_for("capture of row " + std::to_string(row), [row](const image &i) {
            return kx::screen_kind(i) == "key capture" && kx::captured_control(i) == row;
        }, 10.0);
    };
    capturing(0);
    // Up Down Left Right RotLeft RotRight Ok Cancel CamLeft CamRight, a
    // duplicate among them that the capture refuses (it stays on Left).
    const char *const bound_keys[] = {"i", "k", "k", "j", "l", "u", "o", "Return", "BackSpace", "z"};
    int row = 0;
    for (const char *k : bound_keys) {
        const bool refused = row == 2 && std::string(k) == "k";
        game.press(k);
        if (!refused)
            capturing(++row);
    }
    game.choose_row("x", "controls", -130);   // the last key: SAVE AND RETURN highlighted
    game.choose_row("Return", "options", -80);  // SAVE AND RETURN with the new Ok
    game.walk("options", "k", {-130, -180});   // the new Down to BACK TO MAIN MENU
    game.choose_row("Return", "main menu", -80);
    game.choose_row("BackSpace", "main menu", -180);  // the new Cancel highlights EXIT
    const kx::run_result r = game.quit_from_exit("Return", "BackSpace");
    EXPECT_EQ(r.status, 0) << r.err;

    const std::string cfg = game.box.config();
    EXPECT_EQ(config_value(cfg, "Music"), "252") << cfg;
    const struct { const char *name; int key; } bound[] = {
        {"Up", 9},       {"Down", 11},   {"Left", 10}, {"Right", 12},   {"RotLeft", 21},
        {"RotRight", 15}, {"Ok", 67},    {"Cancel", 63}, {"CamLeft", 26}, {"CamRight", 24},
    };
    for (const auto &b : bound)
        EXPECT_EQ(config_value(cfg, b.name), std::to_string(0x10000000 | b.key)) << b.name << "\n" << cfg;
}

TEST_F(GameFlow, AGameOnAFixtureLevelLeftThroughThePause)
{
    kx::game_session game("flow-play");
    // The built data, but the levels of a small fixture set.
    game.use_levels({"sim/swap3.lvl", "sim/chain3.lvl"});
    game.start();
    game.to_main_menu();
    game.choose_row("space", "new game", -180);  // START: the new-game menu, CANCEL highlighted
    game.walk("new game", "Up", {-130, -80});
    game.choose("space", "level start");  // NORMAL; the curtain clears over the banner
    game.choose("space", "level play");
    game.give_up_from_play();  // the pause, EXIT TO MAIN MENU, YES: the main menu on EXIT
    const kx::run_result r = game.quit_from_exit();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(game.box.log().find("Shutdown requested"), std::string::npos);
}

// A level file that holds no level: START logs why and slides back to the
// main menu on START, where the usual way out still works.
TEST_F(GameFlow, StartOnALevelFileWithoutALevelReturnsToTheMainMenu)
{
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    kx::game_session game("flow-no-level");
    game.use_levels({"sim/swap3.lvl"});
    std::string error;
    const std::vector<kdat_object> count_only{{DAT_ID('D', 'A', 'T', 'A'), {0}}};
    ASSERT_TRUE(kdat_write(game.box.path("data/level.dat"), KESTRIX_LEVEL_PASSWORD, count_only, &error))
        << error;

    game.start();
    game.to_main_menu();
    game.choose_row("space", "new game", -180);  // START: the new-game menu, CANCEL highlighted
    game.walk("new game", "Up", {-130, -80});
    game.choose_row("space", "main menu", 20);  // NORMAL: refused, back to the main menu on START
    const kx::run_result r = game.quit();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(game.box.log().find("1: No levels in level.dat\n"), std::string::npos) << game.box.log();
}

}  // namespace
