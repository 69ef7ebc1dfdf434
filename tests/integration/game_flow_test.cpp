// The real game under Xvfb, driven with real key events through its menus
// and a level, each run ending in a clean exit; checked through the files it
// writes and its exit status.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cerrno>
#include <string>

#include "datafile_writer.h"
#include "world/resources.h"
#include "support/harness.h"

namespace {

using kx::built_data_present;
using kx::config_value;
using kx::keys;
using kx::quit_from_exit_item;
using kx::SLIDE;
using kx::skip_to_main_menu;
using kx::start_game;
using kx::wait_seconds;

TEST(GameFlow, IntroTitleAndTheExitQuestion)
{
    if (!built_data_present())
        GTEST_SKIP() << "data/ is not built";
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("flow-exit");
    box.use_built_data();
    const std::string win = start_game(box);
    ASSERT_FALSE(win.empty());
    skip_to_main_menu(win);

    // The title bar keeps showing the frame rate.
    wait_seconds(1.1);
    const std::string title = kx::window_title(win);
    EXPECT_TRUE(kx::title_shows_frames(title)) << title;

    keys(win, {"Escape"});  // Cancel on the main menu only highlights EXIT
    EXPECT_TRUE(box.running());
    quit_from_exit_item(win, "space", "Escape");
    const kx::run_result r = box.finish(20.0);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(box.log().find("Shutdown requested"), std::string::npos);
}

TEST(GameFlow, OptionsChangeTheMusicVolumeAndTheTenKeys)
{
    if (!built_data_present())
        GTEST_SKIP() << "data/ is not built";
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("flow-options");
    box.use_built_data();
    const std::string win = start_game(box);
    ASSERT_FALSE(win.empty());
    skip_to_main_menu(win);

    keys(win, {"Down", "Down", "space"}, SLIDE);     // OPTIONS; BACK highlighted
    keys(win, {"Up", "Up", "Up", "space"}, SLIDE);   // AUDIO; RESET CHANGES highlighted
    keys(win, {"Up", "Up", "Up", "Left", "Left", "Left"});  // MUSIC 255 -> 252
    keys(win, {"Down", "Down", "space"}, SLIDE);     // SAVE AND RETURN
    keys(win, {"Down", "space"}, SLIDE);             // CONTROLS; SAVE AND RETURN highlighted
    keys(win, {"Up", "space"}, 0.3);               // REDEFINE CONTROLS: the capture starts
    // Up Down Left Right RotLeft RotRight Ok Cancel CamLeft CamRight, a
    // duplicate among them that the capture refuses.
    keys(win, {"i", "k", "k", "j", "l", "u", "o", "Return", "BackSpace", "z", "x"}, 0.3);
    keys(win, {"Return"}, SLIDE);                    // SAVE AND RETURN with the new Ok
    keys(win, {"k", "k", "Return"}, SLIDE);          // BACK TO MAIN MENU
    keys(win, {"BackSpace"});                      // the new Cancel highlights EXIT
    quit_from_exit_item(win, "Return", "BackSpace");
    const kx::run_result r = box.finish(20.0);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;

    const std::string cfg = box.config();
    EXPECT_EQ(config_value(cfg, "Music"), "252") << cfg;
    const struct { const char *name; int key; } bound[] = {
        {"Up", 9},       {"Down", 11},   {"Left", 10}, {"Right", 12},   {"RotLeft", 21},
        {"RotRight", 15}, {"Ok", 67},    {"Cancel", 63}, {"CamLeft", 26}, {"CamRight", 24},
    };
    for (const auto &b : bound)
        EXPECT_EQ(config_value(cfg, b.name), std::to_string(0x10000000 | b.key)) << b.name << "\n" << cfg;
}

TEST(GameFlow, AGameOnAFixtureLevelLeftThroughThePause)
{
    if (!built_data_present())
        GTEST_SKIP() << "data/ is not built";
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("flow-play");
    // The built data, but the levels of a small fixture set.
    std::string error;
    ASSERT_TRUE(box.use_fixture_levels({kx::source_dir() + "/tests/fixtures/sim/swap3.lvl",
                                        kx::source_dir() + "/tests/fixtures/sim/chain3.lvl"},
                                       &error))
        << error;

    const std::string win = start_game(box);
    ASSERT_FALSE(win.empty());
    skip_to_main_menu(win);
    keys(win, {"space"}, SLIDE);                 // START: the new-game menu, CANCEL highlighted
    keys(win, {"Up", "Up", "space"}, SLIDE + 1.5);     // NORMAL; the curtain clears over the banner
    keys(win, {"space"}, 1.0);                 // level play
    keys(win, {"Escape"}, 0.5);                // the pause
    keys(win, {"Down", "space"}, 0.3);         // EXIT TO MAIN MENU: the give-up question
    keys(win, {"Down", "space"}, SLIDE + 2.0);         // YES: white, then the main menu on EXIT
    quit_from_exit_item(win, "space", "Escape");
    const kx::run_result r = box.finish(20.0);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(box.log().find("Shutdown requested"), std::string::npos);
}

// A level file that holds no level: START logs why and slides back to the
// main menu on START, where the usual way out still works.
TEST(GameFlow, StartOnALevelFileWithoutALevelReturnsToTheMainMenu)
{
    if (!built_data_present())
        GTEST_SKIP() << "data/ is not built";
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("flow-no-level");
    std::string error;
    ASSERT_TRUE(box.use_fixture_levels({kx::source_dir() + "/tests/fixtures/sim/swap3.lvl"}, &error))
        << error;
    const std::vector<kdat_object> count_only{{DAT_ID('D', 'A', 'T', 'A'), {0}}};
    ASSERT_TRUE(kdat_write(box.path("data/level.dat"), KESTRIX_LEVEL_PASSWORD, count_only, &error))
        << error;

    const std::string win = start_game(box);
    ASSERT_FALSE(win.empty());
    skip_to_main_menu(win);
    keys(win, {"space"}, SLIDE);               // START: the new-game menu, CANCEL highlighted
    keys(win, {"Up", "Up", "space"}, 2 * SLIDE);  // NORMAL: refused, back to the main menu
    keys(win, {"Escape"});                     // START was highlighted; Cancel highlights EXIT
    quit_from_exit_item(win, "space", "Escape");
    const kx::run_result r = box.finish(20.0);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(box.log().find("1: No levels in level.dat\n"), std::string::npos) << box.log();
}

}  // namespace
