// The game played from a controller in a real window: SDL's virtual
// controller, attached and driven through the game's test-only controller
// input, goes the way a real pad does (the game-controller events, its
// mapping, its buttons and axes). A level won and a name entered from the
// pad alone, the screens naming its buttons, a pad plugged in mid-game and
// pulled out in play, and a button remapped on the controls screen.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "hiscore/hiscore.h"
#include "support/hall_table.h"
#include "support/harness.h"
#include "support/ocr.h"
#include "support/pad_player.h"
#include "support/screens.h"
#include "support/session.h"
#include "new_game_steps.h"

namespace {

using kx::count_pixels;
using kx::image;
using kx::rgb;

const char CONNECTED[] = "Controller connected: Kestrix test controller (GUID ";
const char REMOVED[] = "Controller removed: Kestrix test controller (GUID ";

// A copy of the picture of a step, read once the game has ended: tesseract
// would take the processor from the game while it still runs.
std::string keep(const kx::game_session &game, const std::string &step, const std::string &name)
{
    const std::string kept = game.box.path(name + ".png");
    std::error_code ignored;
    std::filesystem::copy_file(game.shot(step), kept, std::filesystem::copy_options::overwrite_existing, ignored);
    return kept;
}

std::string read_view(const std::string &png, const image &img)
{
    return kx::ocr(png, {0, 0, img.width, img.height}, kx::backdrop::dark, 2);
}

// Waits for the log to say `what` once, and checks it says it only once.
void log_says_once(kx::game_session &game, const std::string &what)
{
    EXPECT_EQ(kx::occurrences(kx::wait_for_log(game, kx::log_path(game), what, 1, 20.0), what), 1u) << what;
}

// From the main menu at rest on START, by pad: the new game's menu, EASY,
// the level banner once it takes Ok.
image pad_to_easy_banner(kx::pad_player &pad)
{
    pad.choose_row("a", "new game", -180);  // on CANCEL
    pad.walk("new game", "dpup", {-130, -80, -30});
    return pad.choose("a", "level start");
}

// The game started with a controller plugged in already.
void start_with_a_pad(kx::game_session &game, kx::pad_player &pad, const std::string &attach = "attach")
{
    pad.send(attach);
    game.start();
}

// The window's close button, and the game's clean end.
void close_the_game(kx::game_session &game)
{
    ASSERT_TRUE(kx::request_close());
    const kx::run_result r = game.finish();
    EXPECT_EQ(r.status, 0) << r.err;
}

bool pause_shown(const image &i) { return kx::screen_kind(i) == "pause"; }

using Gamepad = kx::game_test;

TEST_F(Gamepad, APadAloneWinsALevelAndTheBannerAndTallyNameItsButtons)
{
    kx::game_session game("gamepad-win");
    game.use_levels({"play/one-match-cleared.lvl", "play/one-match.lvl"});
    kx::pad_player pad(game);
    start_with_a_pad(game, pad);
    log_says_once(game, CONNECTED);
    pad.to_main_menu();
    const image banner = pad_to_easy_banner(pad);
    const std::string banner_png = keep(game, "level start", "banner");
    pad.choose("a", "level play");
    // Pick the front block up, one plane up with the left stick, drop it:
    // the swap makes the run of three that meets the quota.
    pad.press("a");
    pad.send("axis lefty -30000");
    pad.send("axis lefty 0");
    pad.press("a");
    const image tally = game.wait_for_screen("tally", 60.0);
    const std::string tally_png = keep(game, "tally", "tally");
    EXPECT_TRUE(kx::sides_clear(tally, kx::MET_CLEAR)) << "the quota met";
    pad.choose("a", "level start");  // the next level's banner
    close_the_game(game);

    const std::string prompt = kx::ocr_line(banner_png, banner, kx::backdrop::banded, 0, -172, 120);
    EXPECT_TRUE(kx::reads(prompt, "PRESS A")) << prompt << " (" << banner_png << ")";
    EXPECT_FALSE(kx::reads(prompt, "SPACE")) << prompt;
    const std::string prompts = kx::ocr_line(tally_png, tally, kx::backdrop::banded, 0, -160, 200);
    EXPECT_TRUE(kx::reads(prompts, "'A' TO CONTINUE")) << prompts << " (" << tally_png << ")";
}

// The name entry's ring on a key of its grid (white inside a red ring).
bool ring_on(const image &img, double x, double y, double half_width)
{
    const auto ring = [](const rgb &c) { return c.r >= 150 && c.r - c.g >= 60 && c.r - c.b >= 60; };
    return kx::screen_kind(img) == "name entry" &&
           count_pixels(img, kx::text_box(img, x, y, half_width), ring) >= 20;
}

TEST_F(Gamepad, ANameIsEnteredOnTheGridFromThePad)
{
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    kx::game_session game("gamepad-name");
    game.use_levels({"play/one-match.lvl"});
    kx::in_dir(game.box.dir(), kx::write_low_hall_table);
    kx::pad_player pad(game);
    start_with_a_pad(game, pad, "attach playstation");
    pad.to_main_menu();
    pad_to_easy_banner(pad);
    pad.choose("a", "level play");
    pad.press("a");
    pad.press("dpup");
    pad.press("a");  // three blocks, one short of the quota
    const image tally = game.wait_for_screen("tally", 60.0);
    const std::string tally_png = keep(game, "tally", "tally");
    pad.choose("b", "name entry");  // Cancel: give up
    // From A: Down to L, Left to K, Ok; Down to V, Ok; Down to ACCEPT, Ok.
    const struct {
        const char *button, *step;
        double x, y, half_width;
    } moves[] = {{"dpdown", "ring on L", -220, -30, 25}, {"dpleft", "ring on K", 220, 10, 25},
                 {"a", "K typed", 220, 10, 25},          {"dpdown", "ring on V", 220, -30, 25},
                 {"a", "V typed", 220, -30, 25},         {"dpdown", "ring on ACCEPT", 180, -130, 70}};
    for (const auto &m : moves) {
        pad.press(m.button);
        game.wait_for(m.step, [&m](const image &i) { return ring_on(i, m.x, m.y, m.half_width); }, 10.0);
    }
    pad.press("a");
    game.wait_for_menu("hall of fame", -180, kx::MENU_ROWS);
    close_the_game(game);
    kx::in_dir(game.box.dir(), kx::read_hall_table);
    EXPECT_STREQ(hiscore_entries[2].name, "KV");

    // The replay of the game holds the ten buttons as any other: played
    // again headless, it is the game the pad played.
    std::vector<std::string> replays;
    for (const auto &entry : std::filesystem::directory_iterator(game.box.path("user/replays")))
        if (entry.path().extension() == ".replay")
            replays.push_back(entry.path().string());
    ASSERT_EQ(replays.size(), 1u);
    const kx::run_result sim = game.box.run(kx::binary_dir() + "/kestrix-sim",
                                            {"--replay", replays[0], "--verify", game.box.path("data/level.dat")});
    EXPECT_EQ(sim.status, 0) << sim.out << sim.err;
    EXPECT_NE(sim.out.find("score " + std::to_string(hiscore_entries[2].score) + ", level 1"), std::string::npos)
        << sim.out;
    EXPECT_NE(sim.out.find("verified"), std::string::npos) << sim.out;

    // A PlayStation pad: its face buttons by their names.
    const std::string prompts = kx::ocr_line(tally_png, tally, kx::backdrop::banded, 0, -160, 280);
    EXPECT_TRUE(kx::reads(prompts, "'CROSS' TO REPLAY, 'CIRCLE' TO GIVE UP")) << prompts << " (" << tally_png << ")";
}

TEST_F(Gamepad, APadPluggedInMidGameWorksAtOnceAndPulledOutInPlayPauses)
{
    kx::game_session game("gamepad-hotplug");
    game.use_levels({"play/one-match.lvl"});
    kx::pad_player pad(game);
    game.start();
    game.to_main_menu();
    game.choose_row("space", "new game", -180);
    game.walk("new game", "Up", {-130, -80, -30});
    game.choose("space", "level start");
    game.choose("space", "level play");
    EXPECT_EQ(game.box.log().find("Controller connected"), std::string::npos);

    pad.send("attach");
    log_says_once(game, CONNECTED);
    pad.press("start");  // Start: the pause
    game.wait_for("pause from Start", pause_shown, 10.0);
    pad.choose("a", "level play");  // CONTINUE
    pad.send("detach");
    game.wait_for("pause on the pad pulled out", pause_shown, 10.0);
    log_says_once(game, REMOVED);
    game.choose("space", "level play");  // the keyboard plays on
    close_the_game(game);
}

TEST_F(Gamepad, ARemappedButtonIsRefusedWhenTakenAndKeptInTheSettings)
{
    kx::game_session game("gamepad-remap");
    kx::pad_player pad(game);
    start_with_a_pad(game, pad);
    pad.to_main_menu();
    pad.walk("main menu", "dpdown", {-30, -80});
    pad.choose_row("a", "options", -180);
    pad.walk("options", "dpup", {-130, -80});
    pad.choose_row("a", "controls", -130);
    pad.walk("controls", "dpup", {-80});
    pad.press("a");  // REDEFINE CONTROLS: the capture on Up
    // Up on Y; Y again for Down is refused; then the rest, Ok on X.
    const char *const buttons[] = {"y", "y", "dpdown", "dpleft", "dpright", "leftshoulder", "rightshoulder",
                                   "x", "b", "leftstick"};
    const int waits_on[] = {0, 1, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 10; ++i) {
        game.wait_for("capture of row " + std::to_string(waits_on[i]), [&](const image &img) {
            return kx::screen_kind(img) == "key capture" && kx::captured_control(img) == waits_on[i];
        }, 10.0);
        pad.press(buttons[i]);
    }
    game.wait_for("capture of row 9", [](const image &img) {
        return kx::screen_kind(img) == "key capture" && kx::captured_control(img) == 9;
    }, 10.0);
    const image controls = pad.choose_row("rightstick", "controls", -130);
    const std::string controls_png = keep(game, "controls on -130", "controls");
    pad.choose_row("x", "options", -80);  // SAVE AND RETURN, by the new Ok
    pad.press("a");  // A is no button now
    pad.choose_row("b", "options", -180);
    pad.choose_row("x", "main menu", -80);
    close_the_game(game);
    const std::string cfg = game.box.config();
    EXPECT_EQ(kx::config_value_in(cfg, "Gamepad", "Up"), "3");
    EXPECT_EQ(kx::config_value_in(cfg, "Gamepad", "Down"), "12");
    EXPECT_EQ(kx::config_value_in(cfg, "Gamepad", "Ok"), "2");
    EXPECT_EQ(kx::config_value_in(cfg, "Gamepad", "CamRight"), "8");
    EXPECT_EQ(kx::config_value_in(cfg, "Controls", "Ok"), std::to_string(0x1000004B)) << "the keys as they were";

    // The names bound are green: read alone, away from the moving pattern
    // behind them, a name of one letter comes out too.
    const kx::rect names{0, 0, controls.width, kx::view_y(controls, 40)};
    const std::string table = kx::ocr_ink(controls_png, controls, names, kx::green, "eng");
    for (const char *names : {"Y", "D-PAD DOWN", "L.STICK", "R.STICK"})
        EXPECT_TRUE(kx::reads(table, names)) << names << " in\n" << table;
    EXPECT_FALSE(kx::reads(table, "Space")) << table;
}

TEST_F(Gamepad, HowToPlayNamesThePadsButtonsAfterAPadPressAndTheKeysAfterAKey)
{
    kx::game_session game("gamepad-how-to-play");
    kx::pad_player pad(game);
    start_with_a_pad(game, pad);
    game.to_main_menu();
    pad.choose_row("dpdown", "main menu", -30);
    pad.choose("a", "how to play");
    pad.press("dpright");
    const auto controls_page = [](const image &i) {
        return kx::screen_kind(i) == "how to play" && count_pixels(i, kx::text_box(i, -100, 128, 80), kx::green) >= 20;
    };
    const image img = game.wait_for("the controls page", controls_page, 20.0);
    const std::string pad_png = keep(game, "the controls page", "pad-names");
    game.press("Left");
    game.wait_for("the first page", [&](const image &i) {
        return kx::screen_kind(i) == "how to play" && !controls_page(i);
    }, 20.0);
    game.press("Right");
    game.wait_for("the controls page by key", controls_page, 20.0);
    const std::string key_png = keep(game, "the controls page by key", "key-names");
    close_the_game(game);

    const std::string pad_text = read_view(pad_png, img);
    for (const char *names : {"D-PAD UP, D-PAD DOWN", "D-PAD LEFT, D-PAD RIGHT", "LB, RB", "LT, RT"})
        EXPECT_TRUE(kx::reads(pad_text, names)) << names << " in\n" << pad_text;
    EXPECT_FALSE(kx::reads(pad_text, "Arrow")) << pad_text;
    const std::string key_text = read_view(key_png, img);
    for (const char *names : {"Up Arrow, Down Arrow", "Q, E", "Space"})
        EXPECT_TRUE(kx::reads(key_text, names)) << names << " in\n" << key_text;
    EXPECT_FALSE(kx::reads(key_text, "D-PAD")) << key_text;
}

}  // namespace
