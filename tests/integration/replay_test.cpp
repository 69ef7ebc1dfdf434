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
#include "support/session.h"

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

const std::vector<std::string> FIXTURE_LEVELS = {"play/one-match-cleared.lvl", "play/one-match.lvl"};

// A level of the fixtures from its banner: Ok, the one swap (Ok, Up, Ok),
// the clock runs out, the tally to its end, where a key is the decision.
void play_fixture_level(kx::game_session &game, const std::string &level)
{
    game.wait_for_screen("level start");
    game.choose("space", "level play");
    game.type({"space", "Up", "space"});
    game.wait_for("tally of " + level, kx::tally_over, 60.0);
}

// The hall of fame from the first frames, its band on BACK TO MAIN MENU.
void to_the_hall(kx::game_session &game)
{
    game.to_main_menu();
    game.walk("main menu", "Down", {-30, -80, -130});
    game.choose_row("space", "hall of fame", -180);
}

// "OK WATCHES THIS GAME" under the rows: the chosen entry has its replay.
bool watch_offered(const image &i)
{
    const auto blue = [](const kx::rgb &c) { return c.b >= 200 && c.b - c.r >= 40; };
    return kx::screen_kind(i) == "hall of fame" && kx::count_pixels(i, kx::text_box(i, 0, -120, 150), blue) >= 30;
}

// The hall of fame at rest with the entry of `row` chosen.
bool row_chosen(const image &img, int row)
{
    return kx::screen_kind(img) == "hall of fame" && kx::hall_chosen_row(img) == row;
}

// From the hall of fame's BACK at rest, Up to the row, which offers its
// game. Each press is seen to move the choice before the next.
void choose_row(kx::game_session &game, int row)
{
    for (int i = HISCORE_COUNT - 1; i >= row; --i) {
        game.press("Up");
        game.wait_for("hall of fame on row " + std::to_string(i), [&](const image &img) { return row_chosen(img, i); },
                      10.0);
    }
    game.wait_for("row " + std::to_string(row) + " offers its game", watch_offered, 10.0);
}

// From the hall of fame's BACK, Up to the row, Ok: the game of that row is
// watched to its game over, whose picture is returned.
image watch_row(kx::game_session &game, int row)
{
    choose_row(game, row);
    return game.choose("space", "game over", 240.0);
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

// Back on the hall of fame after watching, its row still chosen: Down to
// BACK TO MAIN MENU, one row at a time.
void back_to_back(kx::game_session &game, int row)
{
    game.wait_for("hall of fame after watching", [&](const image &img) { return row_chosen(img, row); });
    for (int i = row + 1; i < HISCORE_COUNT; ++i) {
        game.press("Down");
        game.wait_for("hall of fame on row " + std::to_string(i), [&](const image &img) { return row_chosen(img, i); },
                      10.0);
    }
    game.press("Down");
    game.wait_for_menu("hall of fame", -180, MENU_ROWS, 10.0);
}

using Replays = kx::game_test;

TEST_F(Replays, AGameIsSavedProvedByTheSimulatorAndWatchedToTheSameScore)
{
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    kx::game_session game("replay-game");
    kx::sandbox &box = game.box;
    game.use_levels(FIXTURE_LEVELS);
    kx::in_dir(box.dir(), kx::write_low_hall_table);

    // Level 1 cleared, level 2 missed and given up, a name typed.
    game.start();
    game.to_main_menu();
    game.choose_row("space", "new game", -180);
    game.walk("new game", "Up", {-130, -80, -30});
    game.press("space");  // EASY
    play_fixture_level(game, "level 1");
    game.press("space");  // quota met: on to level 2
    play_fixture_level(game, "level 2");
    game.choose("Escape", "name entry");  // quota missed: give up
    game.type({"r", "e", "c", "Return"});
    game.wait_for_menu("hall of fame", -180, MENU_ROWS);
    const kx::run_result recorded = game.leave_from_the_hall();
    EXPECT_EQ(recorded.status, 0) << recorded.err;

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
    game.start();
    to_the_hall(game);
    const image over = watch_row(game, row);
    const std::string over_png = box.path("watched-game-over.png");
    fs::copy_file(game.shot("game over"), over_png, fs::copy_options::overwrite_existing);
    game.press("space");  // back to the hall of fame, on the row watched
    back_to_back(game, row);
    const kx::run_result end = game.leave_from_the_hall();
    EXPECT_EQ(end.status, 0) << end.err;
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
TEST_F(Replays, AWatchedGameEndsAsRecordedWhateverThePassesBetweenSteps)
{
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    kx::game_session game("replay-sizes");
    kx::sandbox &box = game.box;
    game.use_levels(FIXTURE_LEVELS);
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
        game.new_display(std::string(size) + "x24");
        std::remove(box.path("user/kestrix.log").c_str());
        game.start(kx::WINDOWED_CONFIG, {"-width=" + w, "-height=" + h, "-fullscreen=0"});
        to_the_hall(game);
        choose_row(game, row);
        game.press("space");
        // The demo's game ends with a give-up: back on the hall of fame.
        game.wait_until("the watched game's end", [&] { return box.log().find(ended) != std::string::npos; }, 240.0);
        back_to_back(game, row);
        const kx::run_result end = game.leave_from_the_hall();
        EXPECT_EQ(end.status, 0) << end.err;
    }
}

// The shipped demos of the built data: after thirty seconds without a key on
// the main menu one is played, marked REPLAY; a key ends it.
TEST_F(Replays, TheDemoStartsAfterThirtySecondsOnTheMainMenuAndAKeyEndsIt)
{
    kx::game_session game("replay-demo");
    game.start();
    game.to_main_menu();
    const auto started = std::chrono::steady_clock::now();
    const auto demo_shown = [](const image &i) {
        return kx::screen_kind(i) == "level start" || kx::screen_kind(i) == "level play";
    };
    game.wait_for("the demo", demo_shown, 90.0);
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(waited, 29.0) << "the demo came before its thirty seconds";
    game.wait_for("the REPLAY mark", kx::replay_marked, 20.0);  // under the score
    game.choose_row("a", "main menu", 20);  // any key, bound or not
    EXPECT_EQ(game.quit().status, 0);
    EXPECT_EQ(game.box.log().find("refused"), std::string::npos) << game.box.log();
}

}  // namespace
