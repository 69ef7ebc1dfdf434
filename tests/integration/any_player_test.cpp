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
#include "support/session.h"

namespace {

using kx::count_pixels;
using kx::image;
using kx::rgb;
using kx::text_box;

bool how_to_play(const image &img) { return kx::screen_kind(img) == "how to play"; }

// A copy of the picture of a step, kept beside it under another name.
std::string keep(const kx::game_session &game, const std::string &step, const std::string &name)
{
    const std::string kept = game.box.path(name + ".png");
    std::error_code ignored;
    std::filesystem::copy_file(game.shot(step), kept, std::filesystem::copy_options::overwrite_existing, ignored);
    return kept;
}

// Whether the light text of two pictures differs in many places: another
// page, not the same one drawn again.
bool other_text(const image &a, const image &b)
{
    if (a.width != b.width || a.height != b.height)
        return true;
    int differ = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            differ += kx::bright(a.at(x, y)) != kx::bright(b.at(x, y));
    return differ >= 500;
}

// The whole view, read.
std::string read_view(const std::string &png, const image &img)
{
    return kx::ocr(png, {0, 0, img.width, img.height}, kx::backdrop::dark, 2);
}

// Control codes of keys: Allegro's key code with the keyboard flag.
std::string code(int allegro_key) { return std::to_string(0x10000000 | allegro_key); }

using AnyPlayer = kx::game_test;

TEST_F(AnyPlayer, HowToPlayNamesTheKeysAsBoundAndCancelLeavesIt)
{
    kx::game_session game("any-player-how-to-play");
    game.start();
    game.to_main_menu();

    // Ok becomes Return and RotLeft W: OPTIONS, CONTROLS, REDEFINE CONTROLS.
    game.walk("main menu", "Down", {-30, -80});
    game.choose_row("space", "options", -180);
    game.walk("options", "Up", {-130, -80});
    game.choose_row("space", "controls", -130);
    game.walk("controls", "Up", {-80});
    game.press("space");
    const char *const bound_keys[] = {"Up", "Down", "Left", "Right", "w", "e", "Return", "Escape", "a"};
    for (int row = 0; row < 9; ++row) {
        game.wait_for("capture of row " + std::to_string(row), [row](const image &i) {
            return kx::screen_kind(i) == "key capture" && kx::captured_control(i) == row;
        }, 10.0);
        game.press(bound_keys[row]);
    }
    game.wait_for("capture of row 9", [](const image &i) {
        return kx::screen_kind(i) == "key capture" && kx::captured_control(i) == 9;
    }, 10.0);
    game.choose_row("d", "controls", -130);
    game.choose_row("Return", "options", -80);  // SAVE AND RETURN: the options on CONTROLS
    game.choose_row("Escape", "options", -180);
    game.choose_row("Return", "main menu", -80);  // BACK TO MAIN MENU: the main menu on OPTIONS
    game.walk("main menu", "Up", {-30});

    // The pages are kept and read once the game has ended: tesseract would
    // take the processor from the game while it is still played.
    const image goal_page = game.choose("Return", "how to play");
    const std::string goal_png = keep(game, "how to play", "how-to-play-goal");
    game.press("Right");
    image img = game.wait_for("the controls page", [&](const image &i) {
        return how_to_play(i) && other_text(i, goal_page);
    }, 20.0);
    const std::string controls_png = keep(game, "the controls page", "how-to-play-controls");

    img = game.choose_row("Escape", "main menu", -30);  // Cancel: the main menu, on HOW TO PLAY
    EXPECT_TRUE(kx::band_on(img, -30));

    const kx::run_result r = game.quit("Return");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kx::config_value(game.box.config(), "Ok"), code(67));       // Enter
    EXPECT_EQ(kx::config_value(game.box.config(), "RotLeft"), code(23));  // W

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

// From the main menu at rest on START, a game on EASY into level play at
// rest: its picture.
image start_easy_level(kx::game_session &game)
{
    game.choose_row("space", "new game", -180);  // the new-game menu on CANCEL
    game.walk("new game", "Up", {-130, -80, -30});
    game.choose("space", "level start");
    return game.choose("space", "level play");  // past the level banner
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

TEST_F(AnyPlayer, HudCaptionsNameItsNumbersBesideThem)
{
    kx::game_session game("any-player-captions");
    game.use_levels({"play/one-match.lvl"});
    game.start();
    game.to_main_menu();
    const image img = start_easy_level(game);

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
    const std::string play_png = keep(game, "level play", "hud-captions-play");
    game.give_up_from_play();
    const kx::run_result r = game.quit_from_exit();
    EXPECT_EQ(r.status, 0) << r.err;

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

TEST_F(AnyPlayer, BlockSymbolsSwitchIsKeptAcrossARestart)
{
    kx::game_session game("any-player-symbols");
    game.use_levels({"play/one-match.lvl"});
    // The front face: plane 0 holds 1 2 1, plane 1 holds 3 1 5. Kind 2 (a
    // plus) stands in column 1 of plane 0, kind 3 (a cross) in column 0 of
    // plane 1: the middles of both symbols cover their blocks' middles.
    const int area = 24 * 24;

    // First run: the switch is turned on (the blocks without it are seen by
    // the test of the HUD's captions, in the same level).
    game.start();
    game.to_main_menu();
    game.choose_row("Escape", "main menu", -180);  // EXIT
    game.walk("main menu", "Up", {-130, -80});
    game.choose_row("space", "options", -180);  // OPTIONS, on BACK
    game.walk("options", "Up", {-130});
    game.choose_row("space", "performance options", -130);  // VISUALS/PERFORMANCE, on SAVE AND RETURN
    image img = game.walk("performance options", "Up", {-80, -30, 20, 70});  // BLOCK SYMBOLS
    const kx::rect ring{kx::view_x(img, 200), kx::view_y(img, 90), kx::view_x(img, 240), kx::view_y(img, 50)};
    EXPECT_EQ(count_pixels(img, ring, kx::green), 0) << "off at first";
    game.press("space");
    game.wait_for("block symbols on", [&ring](const image &i) { return count_pixels(i, ring, kx::green) >= 40; },
                  10.0);
    game.walk("performance options", "Down", {20, -30, -80, -130});  // SAVE AND RETURN
    game.choose_row("space", "options", -130);  // SAVE AND RETURN
    game.choose_row("Escape", "options", -180);
    game.choose_row("space", "main menu", -80);  // BACK TO MAIN MENU
    kx::run_result r = game.quit();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kx::config_value(game.box.config(), "BlockSymbols"), "1") << game.box.config();

    // Second run, with the configuration the first one saved: the symbols.
    game.start("");
    game.to_main_menu();
    img = start_easy_level(game);
    EXPECT_GE(count_pixels(img, block_middle(img, 1, 0), white), area * 3 / 4) << "the light plus on kind 2";
    EXPECT_GE(count_pixels(img, block_middle(img, 0, 1), black), area * 3 / 4) << "the dark cross on kind 3";
    // SIGTERM ends the game as cleanly as the exit question, and sooner.
    ASSERT_TRUE(game.box.send_signal(SIGTERM));
    r = game.finish();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kx::config_value(game.box.config(), "BlockSymbols"), "1");
}

}  // namespace
