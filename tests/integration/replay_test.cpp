// Replays with the real game in a real window: a game played with held keys
// is saved, the simulator proves it, the hall of fame plays it back to the
// same score, whatever the size of the window; the demo behind the title.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "hiscore/hiscore.h"
#include "replay/replay_file.h"
#include "support/hall_table.h"
#include "support/harness.h"
#include "support/ocr.h"
#include "support/screens.h"

namespace {

namespace fs = std::filesystem;
using kx::image;

using kx::MAIN_ROWS;
using kx::MENU_ROWS;


std::vector<std::string> replay_files(const kx::sandbox &box)
{
    std::vector<std::string> files;
    if (fs::is_directory(box.path("user/replays")))
        for (const auto &e : fs::directory_iterator(box.path("user/replays")))
            files.push_back(e.path().string());
    return files;
}

bool fixture_levels(kx::sandbox &box)
{
    const std::string play = kx::source_dir() + "/tests/fixtures/play/";
    std::string error;
    EXPECT_TRUE(box.use_fixture_levels({play + "one-match-cleared.lvl", play + "one-match.lvl"}, &error)) << error;
    return error.empty();
}

const kx::rgb &clear() { return kx::PLAY_CLEAR; }

bool sides_clear(const image &i) { return kx::near(i.at(5, i.height / 3), clear().r, clear().g, clear().b); }
// The tally's backdrop: dark blue with the quota met, dark red without.
bool tally_shown(const image &i)
{
    const kx::rgb c = i.at(5, i.height / 3);
    return kx::near(c, 25, 25, 76) || kx::near(c, 76, 25, 25);
}

// The tally is over: its prompt has risen to its place (y -160), where it
// takes the decision.
bool tally_done(const image &i)
{
    const auto lit = [](const kx::rgb &c) { return c.r >= 140 && c.g >= 140 && c.b >= 140; };
    return tally_shown(i) && kx::count_pixels(i, kx::text_box(i, 0, -160, 120), lit) >= 30;
}

// A level of the fixtures from its banner: Ok, the one swap (Ok, Up, Ok), the
// clock runs out, the tally to its end.
void play_fixture_level(const std::string &win, const std::string &png)
{
    ASSERT_TRUE(sides_clear(kx::wait_for_view(png, sides_clear, 30.0))) << "the level's start";
    kx::keys(win, {"space"});
    ASSERT_FALSE(kx::wait_for_idle_clock(png).empty());
    kx::keys(win, {"space", "Up", "space"});
    ASSERT_TRUE(tally_done(kx::wait_for_view(png, tally_done, 60.0))) << "the tally";
}

// The hall of fame from the main menu, its band on BACK TO MAIN MENU.
void to_the_hall(const std::string &win, const std::string &png)
{
    kx::skip_to_main_menu(win);
    kx::wait_for_band(png, 20, MAIN_ROWS);
    kx::keys(win, {"Down", "Down", "Down", "space"});
    kx::wait_for_band(png, -180, MENU_ROWS, 30.0);
}

// "OK WATCHES THIS GAME" under the rows: the chosen entry has its replay.
bool watch_offered(const image &i)
{
    const auto blue = [](const kx::rgb &c) { return c.b >= 200 && c.b - c.r >= 40; };
    return kx::screen_kind(i) == "hall of fame" && kx::count_pixels(i, kx::text_box(i, 0, -120, 150), blue) >= 30;
}

// From the hall of fame's BACK at rest, Up to the row, which offers its game.
void choose_row(const std::string &win, const std::string &png, int row)
{
    for (int i = row; i < HISCORE_COUNT; ++i)
        kx::keys(win, {"Up"});
    EXPECT_TRUE(watch_offered(kx::wait_for_view(png, watch_offered, 10.0))) << "row " << row << " offers its game";
}

// From the hall of fame's BACK, Up to the row, Ok: the game of that row is
// watched to its game over, whose picture is returned.
image watch_row(const std::string &win, const std::string &png, int row)
{
    choose_row(win, png, row);
    kx::keys(win, {"space"});
    return kx::wait_for_view(
        png, [](const image &i) { return kx::screen_kind(i) == "game over"; }, 240.0);
}

int row_of(const char *name)
{
    for (int i = 0; i < HISCORE_COUNT; ++i)
        if (std::string(hiscore_entries[i].name) == name)
            return i;
    return -1;
}

// The score on the top bar of a picture, as tesseract reads it.
std::string score_on_screen(const std::string &png, const image &img)
{
    std::string s = kx::ocr(png, {0, 0, kx::view_x(img, -150), kx::view_y(img, 214)}, kx::backdrop::banded, 4);
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c < '0' || c > '9'; }), s.end());
    return s;
}

std::string eight_digits(uint32_t n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08u", n);
    return text;
}

// Back on the hall of fame after watching, its row still chosen: at rest,
// Down to BACK TO MAIN MENU.
void back_to_back(const std::string &win, const std::string &png, int row)
{
    kx::wait_for_view(png, [](const image &i) { return kx::screen_kind(i) == "hall of fame"; }, 30.0);
    kx::wait_seconds(kx::SLIDE);
    for (int i = row; i < HISCORE_COUNT; ++i)
        kx::keys(win, {"Down"});
    ASSERT_TRUE(kx::band_on(kx::wait_for_band(png, -180, MENU_ROWS, 30.0), -180));
}

// The hall of fame, the main menu's EXIT, YES: the game ends well.
void leave_from_the_hall(const std::string &win, const std::string &png, kx::sandbox &box)
{
    kx::keys(win, {"space"});  // BACK TO MAIN MENU
    kx::wait_for_band(png, -130, MAIN_ROWS);
    kx::keys(win, {"Down", "space"});
    kx::wait_for_band(png, -30, {-30.0, -80.0});
    kx::keys(win, {"Escape", "space"});
    const kx::run_result r = box.finish(30.0);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Replays, AGameIsSavedProvedByTheSimulatorAndWatchedToTheSameScore)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("replay-game");
    ASSERT_TRUE(fixture_levels(box));
    kx::in_dir(box.dir(), kx::write_low_hall_table);

    // Level 1 cleared, level 2 missed and given up, a name typed.
    std::string win = kx::start_game(box);
    ASSERT_FALSE(win.empty());
    const std::string png = box.path("view.png");
    kx::skip_to_main_menu(win);
    kx::wait_for_band(png, 20, MAIN_ROWS);
    kx::keys(win, {"space"});
    kx::wait_for_band(png, -180, MENU_ROWS);
    kx::keys(win, {"Up", "Up", "Up", "space"});  // EASY
    ASSERT_NO_FATAL_FAILURE(play_fixture_level(win, png));
    kx::keys(win, {"space"});  // quota met: on to level 2
    ASSERT_NO_FATAL_FAILURE(play_fixture_level(win, png));
    kx::keys(win, {"Escape"}, 2.0);  // quota missed: give up
    kx::keys(win, {"r", "e", "c", "Return"});
    kx::wait_for_band(png, -180, MENU_ROWS, 30.0);
    leave_from_the_hall(win, png, box);

    kx::in_dir(box.dir(), kx::read_hall_table);
    const int row = row_of("REC");
    ASSERT_GE(row, 0);
    const uint32_t score = hiscore_entries[row].score;
    EXPECT_GT(score, 0u);
    EXPECT_EQ(hiscore_entries[row].level, 2);
    const std::vector<std::string> files = replay_files(box);
    ASSERT_EQ(files.size(), 1u);
    replay_record saved;
    std::string why;
    ASSERT_EQ(replay_read(files[0].c_str(), saved, why), 1) << why;
    EXPECT_EQ(saved.name, "REC");
    EXPECT_EQ(saved.score, score);
    EXPECT_EQ(saved.difficulty, 1);
    ASSERT_EQ(saved.results.size(), 2u);
    EXPECT_EQ(saved.results[0].cleared, 1);
    EXPECT_EQ(saved.results[1].cleared, 0);

    // Played again headless, the game is the one recorded.
    const kx::run_result sim = box.run(kx::binary_dir() + "/kestrix-sim",
                                       {"--replay", files[0], "--verify", box.path("data/level.dat")});
    EXPECT_EQ(sim.status, 0) << sim.out << sim.err;
    EXPECT_NE(sim.out.find("score " + std::to_string(score) + ", level 2"), std::string::npos) << sim.out;
    EXPECT_NE(sim.out.find("verified"), std::string::npos) << sim.out;

    // Watched from the hall of fame: the same score on the game over, and
    // nothing scored or saved.
    const std::string table_before = kx::read_file(box.path("user/hiscore.dat"));
    win = kx::start_game(box);
    ASSERT_FALSE(win.empty());
    to_the_hall(win, png);
    const image over = watch_row(win, png, row);
    ASSERT_EQ(kx::screen_kind(over), "game over");
    const std::string over_png = box.path("watched-game-over.png");
    fs::copy_file(png, over_png, fs::copy_options::overwrite_existing);
    kx::keys(win, {"space"});  // back to the hall of fame, on the row watched
    ASSERT_NO_FATAL_FAILURE(back_to_back(win, png, row));
    leave_from_the_hall(win, png, box);
    EXPECT_EQ(kx::read_file(box.path("user/hiscore.dat")), table_before);
    EXPECT_EQ(replay_files(box).size(), 1u);
    EXPECT_NE(box.log().find("0: Replay ended on level 2 with " + std::to_string(score) +
                             " points (recorded: level 2 with " + std::to_string(score) + " points)\n"),
              std::string::npos)
        << box.log();
    // Read once the game has ended (tesseract would take the processor from it).
    EXPECT_EQ(score_on_screen(over_png, over), eight_digits(score));
}

// A game of the fixture levels made by the checker's human-paced player
// headless, one pass a step (the first level, then a give-up), kept as the
// replay of an entry of the hall of fame: watched in a window, many passes a
// step, it ends as recorded: in a small window, and in a full HD one whose
// frames come far more slowly on a software renderer and are often skipped.
TEST(Replays, AWatchedGameEndsAsRecordedWhateverThePassesBetweenSteps)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    kx::sandbox box("replay-sizes");
    ASSERT_TRUE(fixture_levels(box));
    fs::create_directories(box.path("user/replays"));
    const std::string file = box.path("user/replays/20260101-120000-0.replay");
    const kx::run_result made = box.run(kx::binary_dir() + "/kestrix-levels",
                                        {"demo", "data/level.dat", file, "1", "1"}, 120.0);
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    replay_record demo;
    std::string why;
    ASSERT_EQ(replay_read(file.c_str(), demo, why), 1) << why;
    ASSERT_GE(demo.results.size(), 1u);
    EXPECT_EQ(demo.results[0].cleared, 1) << "the human-paced player clears the first level";
    kx::in_dir(box.dir(), kx::write_low_hall_table);
    kx::in_dir(box.dir(), kx::read_hall_table);
    hiscore_entries[4].score = demo.score;  // the last row: the demo's game
    hiscore_entries[4].level = demo.level;
    std::sort(hiscore_entries, hiscore_entries + HISCORE_COUNT,
              [](const hiscore_entry &a, const hiscore_entry &b) { return a.score > b.score; });
    kx::in_dir(box.dir(), [] { ASSERT_EQ(hiscore_save(), 1); });
    int row = 0;
    while (row < HISCORE_COUNT && hiscore_entries[row].score != demo.score)
        ++row;
    ASSERT_LT(row, HISCORE_COUNT);

    const std::string ended = "0: Replay ended on level " + std::to_string(demo.level) + " with " +
                              std::to_string(demo.score) + " points (recorded: level " +
                              std::to_string(demo.level) + " with " + std::to_string(demo.score) + " points)\n";
    for (const char *size : {"320x240", "1920x1080"}) {
        SCOPED_TRACE(size);
        const std::string w = std::string(size).substr(0, std::string(size).find('x'));
        const std::string h = std::string(size).substr(std::string(size).find('x') + 1);
        kx::private_display display(std::string(size) + "x24");
        ASSERT_TRUE(display.ready());
        std::remove(box.path("user/kestrix.log").c_str());
        const std::string win = kx::start_game(box, kx::WINDOWED_CONFIG, {"-width=" + w, "-height=" + h, "-fullscreen=0"});
        ASSERT_FALSE(win.empty());
        const std::string png = box.path("view.png");
        to_the_hall(win, png);
        choose_row(win, png, row);
        kx::keys(win, {"space"});
        // The demo's game ends with a give-up: back on the hall of fame.
        for (int waited = 0; waited < 240 && box.log().find(ended) == std::string::npos; ++waited)
            kx::wait_seconds(1.0);
        EXPECT_NE(box.log().find(ended), std::string::npos) << box.log();
        ASSERT_NO_FATAL_FAILURE(back_to_back(win, png, row));
        leave_from_the_hall(win, png, box);
    }
}

// The shipped demos of the built data: after thirty seconds without a key on
// the main menu one is played, marked REPLAY; a key ends it.
TEST(Replays, TheDemoStartsAfterThirtySecondsOnTheMainMenuAndAKeyEndsIt)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("replay-demo");
    box.use_built_data();
    const std::string win = kx::start_game(box);
    ASSERT_FALSE(win.empty());
    const std::string png = box.path("view.png");
    kx::skip_to_main_menu(win);
    kx::wait_for_band(png, 20, MAIN_ROWS);
    const auto started = std::chrono::steady_clock::now();
    const image demo = kx::wait_for_view(
        png, [](const image &i) { return kx::screen_kind(i) == "level start" || kx::screen_kind(i) == "level play"; },
        90.0);
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(kx::screen_kind(demo) == "level start" || kx::screen_kind(demo) == "level play");
    EXPECT_GE(waited, 29.0) << "the demo came before its thirty seconds";
    // The REPLAY mark under the score: red added to the grey of play.
    const auto red = [](const kx::rgb &c) { return c.r >= 240 && c.r - c.g >= 40 && c.r - c.b >= 40; };
    const image marked = kx::wait_for_view(
        png, [&](const image &i) { return kx::count_pixels(i, kx::text_box(i, -270, 175, 45), red) >= 20; }, 20.0);
    EXPECT_GE(kx::count_pixels(marked, kx::text_box(marked, -270, 175, 45), red), 20) << "the REPLAY mark";
    kx::keys(win, {"a"});  // any key, bound or not
    EXPECT_TRUE(kx::band_on(kx::wait_for_band(png, 20, MAIN_ROWS, 30.0), 20)) << "back on the main menu";
    kx::keys(win, {"Escape"});  // EXIT
    kx::quit_from_exit_item(win, "space", "Escape");
    const kx::run_result r = box.finish(30.0);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(box.log().find("refused"), std::string::npos) << box.log();
}

}  // namespace
