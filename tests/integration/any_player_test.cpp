// What a new player meets, in the real game in a real window: the HOW TO
// PLAY pages with the keys as they are bound (read off the screen), the
// captions of the HUD, and the BLOCK SYMBOLS switch kept across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#include "support/harness.h"
#include "support/ocr.h"
#include "support/screens.h"

namespace {

using kx::count_pixels;
using kx::image;
using kx::keys;
using kx::rgb;
using kx::SLIDE;
using kx::text_box;

// The rows of the main menu: START, HOW TO PLAY, OPTIONS, HALL OF FAME, EXIT.
using kx::MAIN_ROWS;
using kx::MENU_ROWS;

std::string shot(const std::string &name) { return kx::binary_dir() + "/test-scratch/shots/" + name + ".png"; }

bool how_to_play(const image &img) { return kx::screen_kind(img) == "how to play"; }

// A copy of the last picture taken, kept beside it under another name.
std::string keep(const std::string &png, const std::string &name)
{
    const std::string kept = shot(name);
    std::error_code ignored;
    std::filesystem::copy_file(png, kept, std::filesystem::copy_options::overwrite_existing, ignored);
    return kept;
}

// After a key that turns the page: the old page slides out, the new one in.
image wait_for_page_turn(const std::string &png)
{
    kx::wait_for_view(png, [](const image &i) { return !how_to_play(i); }, 10.0);
    return kx::wait_for_view(png, how_to_play, 10.0);
}

// The whole view, read.
std::string read_view(const std::string &png, const image &img)
{
    return kx::ocr(png, {0, 0, img.width, img.height}, kx::backdrop::dark, 2);
}

// Control codes of keys: Allegro's key code with the keyboard flag.
std::string code(int allegro_key) { return std::to_string(0x10000000 | allegro_key); }

// From the main menu at rest: EXIT, the exit question answered YES, and a
// clean end; each step waits for its screen.
void quit_from_main_menu(const std::string &win, const std::string &png, kx::sandbox &box, const char *ok = "space",
                         const char *cancel = "Escape")
{
    keys(win, {cancel});
    kx::wait_for_band(png, -180, MAIN_ROWS);
    keys(win, {ok});  // the question on NO
    kx::wait_for_band(png, -30, {-30.0, -80.0});
    keys(win, {cancel});
    kx::wait_for_band(png, -80, {-30.0, -80.0});
    keys(win, {ok});  // YES
    const kx::run_result r = box.finish(30.0);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(AnyPlayer, HowToPlayNamesTheKeysAsBoundAndCancelLeavesIt)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("any-player-how-to-play");
    box.use_built_data();
    const std::string win = kx::start_game(box);
    ASSERT_FALSE(win.empty());
    kx::skip_to_main_menu(win);
    const std::string png = shot("how-to-play");
    kx::wait_for_band(png, 20, MAIN_ROWS);

    // Ok becomes Return and RotLeft W: OPTIONS, CONTROLS, REDEFINE CONTROLS.
    keys(win, {"Down", "Down", "space"});
    kx::wait_for_band(png, -180, MENU_ROWS);
    keys(win, {"Up", "Up", "space"});
    kx::wait_for_band(png, -130, {-80.0, -130.0, -180.0});
    keys(win, {"Up", "space"}, 0.5);
    keys(win, {"Up", "Down", "Left", "Right", "w", "e", "Return", "Escape", "a", "d"}, 0.5);
    kx::wait_for_band(png, -130, {-80.0, -130.0, -180.0});
    keys(win, {"Return"});  // SAVE AND RETURN: the options on CONTROLS
    kx::wait_for_band(png, -80, MENU_ROWS);
    keys(win, {"Escape", "Return"});  // BACK TO MAIN MENU: the main menu on OPTIONS
    kx::wait_for_band(png, -80, MAIN_ROWS);
    keys(win, {"Up", "Return"});  // HOW TO PLAY

    // The pages are kept and read once the game has ended: tesseract would
    // take the processor from the game while it is still played.
    image img = kx::wait_for_view(png, how_to_play, 20.0);
    ASSERT_TRUE(how_to_play(img)) << "the first page";
    const std::string goal_png = keep(png, "how-to-play-goal");
    keys(win, {"Right"});
    img = wait_for_page_turn(png);
    ASSERT_TRUE(how_to_play(img)) << "the controls page";
    const std::string controls_png = keep(png, "how-to-play-controls");

    keys(win, {"Escape"});  // Cancel: the main menu, on HOW TO PLAY
    img = kx::wait_for_band(png, -30, MAIN_ROWS);
    EXPECT_TRUE(kx::band_on(img, -30));
    EXPECT_EQ(kx::screen_kind(img), "main menu");

    quit_from_main_menu(win, png, box, "Return");
    EXPECT_EQ(kx::config_value(box.config(), "Ok"), code(67));       // Enter
    EXPECT_EQ(kx::config_value(box.config(), "RotLeft"), code(23));  // W

    const std::string goal = read_view(goal_png, img);
    EXPECT_TRUE(kx::reads(goal, "HOW TO PLAY")) << goal;
    EXPECT_TRUE(kx::reads(goal, "THE GOAL")) << goal;
    EXPECT_TRUE(kx::reads(goal, "'Enter' NEXT")) << goal;
    EXPECT_TRUE(kx::reads(goal, "'ESC' MAIN MENU")) << goal;
    EXPECT_FALSE(kx::reads(goal, "Space")) << goal;
    const std::string controls = read_view(controls_png, img);
    for (const char *names : {"CONTROLS", "Up Arrow, Down Arrow", "Left Arrow, Right Arrow", "W, E", "Enter",
                              "ESC", "A, D", "'Left Arrow' BACK"})
        EXPECT_TRUE(kx::reads(controls, names)) << names << " in\n" << controls;
    EXPECT_FALSE(kx::reads(controls, "Space")) << controls;
    EXPECT_FALSE(kx::reads(controls, "Q, E")) << controls;
}

// From the main menu at rest on START, a game on EASY into level play.
void start_easy_level(const std::string &win, const std::string &png)
{
    keys(win, {"space"});  // the new-game menu on CANCEL
    kx::wait_for_band(png, -180, MENU_ROWS);
    keys(win, {"Up", "Up", "Up"});
    kx::wait_for_band(png, -30, MENU_ROWS);
    keys(win, {"space"});
    const rgb clear = kx::PLAY_CLEAR;
    kx::wait_for_view(png, [&](const image &i) { return kx::near(i.at(5, i.height / 3), clear.r, clear.g, clear.b); },
                      30.0);
    keys(win, {"space"});  // past the level banner
}

// From level play: the pause, giving up, the main menu on EXIT, the exit
// question answered YES, and a clean end. Each step waits for its screen.
void give_up_and_quit(const std::string &win, const std::string &png, kx::sandbox &box)
{
    const auto shows = [](const char *kind) {
        return [kind](const image &i) { return kx::screen_kind(i) == kind; };
    };
    keys(win, {"Escape"});
    kx::wait_for_view(png, shows("pause"), 20.0);
    keys(win, {"Down", "space"});  // EXIT TO MAIN MENU: the give-up question
    kx::wait_for_view(png, shows("give-up question"), 20.0);
    keys(win, {"Down", "space"});  // YES: white, then the main menu on EXIT
    kx::wait_for_band(png, -180, MAIN_ROWS, 30.0);
    quit_from_main_menu(win, png, box);
}

// The middle of the front face's block in column x, plane p of the 3-cube of
// level play at 640 x 480, 12 units around.
kx::rect block_middle(const image &img, int x, int p)
{
    const double cx = -124.0 + 124.0 * x, cy = 124.0 - 124.0 * p;
    return {kx::view_x(img, cx - 12), kx::view_y(img, cy + 12), kx::view_x(img, cx + 12), kx::view_y(img, cy - 12)};
}

bool white(const rgb &c) { return std::min({c.r, c.g, c.b}) >= 215; }
bool black(const rgb &c) { return std::max({c.r, c.g, c.b}) <= 45; }
bool magenta(const rgb &c) { return c.r >= 120 && c.b >= 120 && c.g <= 90; }
bool cyan_block(const rgb &c) { return c.g >= 120 && c.b >= 120 && c.r <= 90; }

TEST(AnyPlayer, HudCaptionsNameItsNumbersBesideThem)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("any-player-captions");
    std::string error;
    ASSERT_TRUE(box.use_fixture_levels({kx::source_dir() + "/tests/fixtures/play/one-match.lvl"}, &error))
        << error;
    const std::string win = kx::start_game(box);
    ASSERT_FALSE(win.empty());
    kx::skip_to_main_menu(win);
    const std::string png = shot("hud-captions");
    kx::wait_for_band(png, 20, MAIN_ROWS);
    start_easy_level(win, png);
    const image img = kx::wait_for_idle_clock(png);
    ASSERT_FALSE(img.empty()) << "level play";

    // The numbers where they always were: score, level and counter along
    // the top, the idle clock at the bottom.
    EXPECT_GE(count_pixels(img, {kx::view_x(img, -310), 2, kx::view_x(img, -200), 22}, kx::cyan), 20) << "score";
    EXPECT_GE(count_pixels(img, {kx::view_x(img, -20), 2, kx::view_x(img, 20), 22}, kx::cyan), 8) << "level";
    EXPECT_GE(count_pixels(img, {kx::view_x(img, 220), 2, kx::view_x(img, 310), 22}, kx::cyan), 15) << "counter";
    EXPECT_GE(count_pixels(img, text_box(img, 0, -215, 30), kx::cyan), 15) << "clock";

    // By default the blocks show their colours alone (the front face of the
    // fixture is 1 2 1 / 3 1 5 / 6 7 8, plane 0 first).
    const int area = 24 * 24;
    EXPECT_GE(count_pixels(img, block_middle(img, 1, 0), magenta), area * 3 / 4) << "kind 2";
    EXPECT_GE(count_pixels(img, block_middle(img, 0, 1), cyan_block), area * 3 / 4) << "kind 3";

    // The picture is read once the game has ended (tesseract would take the
    // processor from it).
    const std::string play_png = keep(png, "hud-captions-play");
    give_up_and_quit(win, png, box);

    const std::string numbers = kx::ocr(play_png, {0, 0, img.width, kx::view_y(img, 214)}, kx::backdrop::banded, 3);
    EXPECT_TRUE(kx::reads(numbers, "00000000")) << numbers;
    EXPECT_TRUE(kx::reads(numbers, "000/004")) << numbers;
    // Their captions: under the top bar's numbers, over the clock.
    const std::string top =
        kx::ocr(play_png, {0, kx::view_y(img, 214), img.width, kx::view_y(img, 190)}, kx::backdrop::banded, 4);
    for (const char *caption : {"SCORE", "LEVEL", "BLOCKS / QUOTA"})
        EXPECT_TRUE(kx::reads(top, caption)) << caption << " in " << top;
    const std::string clock = kx::ocr_line(play_png, img, kx::backdrop::banded, 0, -193, 60);
    EXPECT_TRUE(kx::reads(clock, "CLOCK")) << clock;
    // Each caption stands beside its number: the score's on the left, the
    // counter's on the right.
    EXPECT_TRUE(kx::reads(kx::ocr_line(play_png, img, kx::backdrop::banded, -260, 204, 60), "SCORE"));
    EXPECT_TRUE(kx::reads(kx::ocr_line(play_png, img, kx::backdrop::banded, 250, 204, 70), "QUOTA"));
}

TEST(AnyPlayer, BlockSymbolsSwitchIsKeptAcrossARestart)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("any-player-symbols");
    std::string error;
    ASSERT_TRUE(box.use_fixture_levels({kx::source_dir() + "/tests/fixtures/play/one-match.lvl"}, &error))
        << error;
    // The front face: plane 0 holds 1 2 1, plane 1 holds 3 1 5. Kind 2 (a
    // plus) stands in column 1 of plane 0, kind 3 (a cross) in column 0 of
    // plane 1: the middles of both symbols cover their blocks' middles.
    const int area = 24 * 24;

    // First run: the switch is turned on (the blocks without it are seen by
    // the test of the HUD's captions, in the same level).
    std::string win = kx::start_game(box);
    ASSERT_FALSE(win.empty());
    kx::skip_to_main_menu(win);
    const std::string png = shot("block-symbols");
    kx::wait_for_band(png, 20, MAIN_ROWS);
    keys(win, {"Escape"});  // EXIT
    kx::wait_for_band(png, -180, MAIN_ROWS);
    keys(win, {"Up", "Up", "space"});  // OPTIONS, on BACK
    kx::wait_for_band(png, -180, MENU_ROWS);
    keys(win, {"Up", "space"});  // VISUALS/PERFORMANCE, on SAVE AND RETURN
    const auto perf_rows = {70.0, 20.0, -30.0, -80.0, -130.0, -180.0};
    kx::wait_for_band(png, -130, perf_rows);
    keys(win, {"Up", "Up", "Up", "Up"});  // BLOCK SYMBOLS
    image img = kx::wait_for_band(png, 70, perf_rows);
    const kx::rect ring{kx::view_x(img, 200), kx::view_y(img, 90), kx::view_x(img, 240), kx::view_y(img, 50)};
    EXPECT_EQ(count_pixels(img, ring, kx::green), 0) << "off at first";
    keys(win, {"space"});
    img = kx::wait_for_view(png, [&ring](const image &i) { return count_pixels(i, ring, kx::green) >= 40; }, 10.0);
    EXPECT_GE(count_pixels(img, ring, kx::green), 40) << "on";
    keys(win, {"Up", "Up", "space"});  // SAVE AND RETURN
    kx::wait_for_band(png, -130, MENU_ROWS);
    keys(win, {"Escape", "space"});  // BACK TO MAIN MENU
    kx::wait_for_band(png, -80, MAIN_ROWS);
    quit_from_main_menu(win, png, box);
    ASSERT_FALSE(box.running());
    EXPECT_EQ(kx::config_value(box.config(), "BlockSymbols"), "1") << box.config();
    kx::run_result r;

    // Second run, with the configuration the first one saved: the symbols.
    win = kx::start_game(box, "");
    ASSERT_FALSE(win.empty());
    kx::skip_to_main_menu(win);
    kx::wait_for_band(png, 20, MAIN_ROWS);
    start_easy_level(win, png);
    img = kx::wait_for_idle_clock(png);
    ASSERT_FALSE(img.empty());
    EXPECT_GE(count_pixels(img, block_middle(img, 1, 0), white), area * 3 / 4) << "the light plus on kind 2";
    EXPECT_GE(count_pixels(img, block_middle(img, 0, 1), black), area * 3 / 4) << "the dark cross on kind 3";
    // SIGTERM ends the game as cleanly as the exit question, and sooner.
    ASSERT_TRUE(box.send_signal(SIGTERM));
    r = box.finish(30.0);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kx::config_value(box.config(), "BlockSymbols"), "1");
}

}  // namespace
