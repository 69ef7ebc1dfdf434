// Playing on, in the real game with held keys: a game closed mid-level is
// continued at a later start from that level's start and goes on to the
// hall of fame, its replay one whole game; a game started at a level reached
// is practice (PRACTICE on the HUD, RESTART LEVEL in its pause box, never in
// the hall of fame); YOUR GAMES shows and watches the player's games, and a
// watched game taken over plays on with a replay the simulator proves; a
// controller's Ok takes a watched game over as the key does, and the hints
// name its buttons; and hostile progress and kept-game files leave the game
// starting cleanly.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/system.h"
#include "hiscore/hiscore.h"
#include "integration/new_game_steps.h"
#include "progress/kept_game.h"
#include "replay/replay_file.h"
#include "support/hall_table.h"
#include "support/harness.h"
#include "support/ocr.h"
#include "support/pad_player.h"
#include "support/screens.h"
#include "support/session.h"

namespace {

namespace fs = std::filesystem;
using kx::image;
using kx::MAIN_ROWS;
using kx::MENU_ROWS;

const char *const CLEARED = "play/one-match-cleared.lvl";  // the one swap meets the quota on easy
const char *const MISSED = "play/one-match.lvl";           // the one swap falls one block short

// From the banner: level play, the one swap of the fixture levels (pick, a
// plane up, drop), the clock run out, the tally over.
void play_the_swap(kx::game_session &game, const std::string &level)
{
    game.choose("space", "level play");
    game.type({"space", "Up", "space"});
    game.wait_for("tally of " + level, kx::tally_over, 60.0);
}

// From the banner: level play with no move, the tally of a missed quota.
void let_the_clock_run(kx::game_session &game, const std::string &level)
{
    game.choose("space", "level play");
    game.wait_for("tally of " + level, kx::tally_over, 60.0);
}

std::string digits_of(const std::string &text)
{
    std::string d;
    for (char c : text)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

std::string eight_digits(uint32_t n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08u", n);
    return text;
}

// The score on the top bar of the step's picture, as tesseract reads it.
std::string score_on_screen(kx::game_session &game, const std::string &step, const image &img)
{
    return digits_of(kx::ocr(game.shot(step), {0, 0, kx::view_x(img, -150), kx::view_y(img, 214)},
                             kx::backdrop::banded, 4));
}

// Waits until tesseract reads `words` in the line of the menu space at y
// (a row under the menus' band: banded).
image wait_to_read(kx::game_session &game, const std::string &step, double y, double half_width,
                   const std::string &words, kx::backdrop under = kx::backdrop::dark, double timeout = 20.0)
{
    return game.wait_for(step, [&](const image &img) {
        return kx::reads(kx::ocr_line(game.shot(step), img, under, 0, y, half_width), words);
    }, timeout);
}

// The rows of the hall of fame and of YOUR GAMES hang from their lines:
// the middle of the letters of the top row stands 11 units under y 70.
const double TOP_ROW_MIDDLE = 59.0;

// PRACTICE on the top bar between the level number and the counter: yellow
// over the bar's blue and grey.
bool practice_marked(const image &img)
{
    const auto yellow = [](const kx::rgb &c) { return c.r >= 200 && c.g >= 200 && c.r - c.b >= 25; };
    return kx::count_pixels(img, kx::text_box(img, 110, 228, 50), yellow) >= 20;
}

// The band of the pause box on a row, the box told by its first line.
image pause_on(kx::game_session &game, const std::string &step, double y)
{
    return game.wait_for(step, [y](const image &i) {
        return kx::screen_kind(i) == "practice pause" && kx::band_on(i, y) &&
               std::none_of(MENU_ROWS.begin(), MENU_ROWS.end(), [&](double r) { return r != y && kx::band_on(i, r); });
    }, 20.0);
}

replay_record replay_saved_last(kx::game_session &game)
{
    const std::string name = kx::saved_replay(game.box.log());
    replay_record r;
    std::string why;
    EXPECT_FALSE(name.empty()) << game.box.log();
    EXPECT_EQ(replay_read(game.box.path("user/replays/" + name).c_str(), r, why), 1) << name << ": " << why;
    return r;
}

// kestrix-sim --replay --verify on the replay the log saved last: its
// output, which says "verified" when the game is the one recorded.
std::string verify_saved_last(kx::game_session &game)
{
    const std::string file = game.box.path("user/replays/" + kx::saved_replay(game.box.log()));
    const kx::run_result sim =
        game.box.run(kx::binary_dir() + "/kestrix-sim", {"--replay", file, "--verify", game.box.path("data/level.dat")});
    EXPECT_EQ(sim.status, 0) << sim.out << sim.err;
    return sim.out;
}

// The hall of fame's row of `name`: its score and level, read as the game reads them.
hiscore_entry hall_entry_of(const kx::sandbox &box, const char *name)
{
    kx::in_dir(box.dir(), kx::read_hall_table);
    for (const hiscore_entry &e : hiscore_entries)
        if (std::string(e.name) == name)
            return e;
    return hiscore_entry{};
}

// The number the log gives after `words`.
std::string number_after(const std::string &log, const std::string &words)
{
    const size_t at = log.find(words);
    if (at == std::string::npos)
        return "";
    const size_t from = at + words.size();
    return log.substr(from, log.find_first_not_of("0123456789", from) - from);
}

// After the press that takes a watched game over: the log says so and the
// top bar says PRACTICE. The window closed, the replay saved cut short is
// the player's practice game, taken over at the step the log gave.
void taken_over_then_closed(kx::game_session &game)
{
    const std::string said =
        number_after(kx::wait_for_log(game, kx::log_path(game), "0: Replay taken over at step "), "Replay taken over at step ");
    ASSERT_NE(said, "") << "the step the game was taken over at";
    game.wait_for("PRACTICE on the top bar", practice_marked, 10.0);
    ASSERT_TRUE(kx::request_close());
    const kx::run_result closed = game.finish();
    EXPECT_EQ(closed.status, 0) << closed.err;
    const replay_record taken = replay_saved_last(game);
    EXPECT_EQ(taken.taken_over, 1);
    EXPECT_EQ(std::to_string(taken.taken_over_step), said);
    EXPECT_TRUE(replay_practice(taken));
    EXPECT_EQ(taken.cut_short, 1);
}

struct PlayOn : kx::game_test {
    void SetUp() override
    {
        kx::game_test::SetUp();
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    }
};

// Level 1 missed once (a continue spent) and cleared, level 2 cleared,
// level 3 entered and the window closed: the next start offers level 3 with
// the score level 2 ended with, and continues it with two continues left.
TEST_F(PlayOn, AGameClosedInLevel3ContinuesThereLaterAndReachesTheHallOfFame)
{
    kx::game_session game("playon-continue");
    kx::sandbox &box = game.box;
    game.use_levels({CLEARED, CLEARED, CLEARED, MISSED});
    kx::in_dir(box.dir(), kx::write_low_hall_table);

    game.start();
    kx::to_new_game_banner(game, kx::difficulty::easy);
    let_the_clock_run(game, "level 1, missed");
    game.choose("space", "level start");  // a continue: level 1 again
    play_the_swap(game, "level 1");
    game.choose("space", "level start");
    play_the_swap(game, "level 2");
    game.choose("space", "level start");
    game.choose("space", "level play");  // level 3 in play
    ASSERT_TRUE(kx::request_close());
    const kx::run_result closed = game.finish();
    EXPECT_EQ(closed.status, 0) << closed.err;
    EXPECT_NE(box.log().find("0: Game kept to be continued\n"), std::string::npos) << box.log();

    // Kept as level 3 started: its replay is the game up to then.
    const std::string kept_text = kx::read_file(box.path("user/kept-game.txt"));
    progress_kept_game kept;
    std::string why;
    ASSERT_EQ(progress_kept_parse(kept_text.data(), kept_text.size(), kept, why), 1) << why << kept_text;
    EXPECT_EQ(kept.level, 3);
    EXPECT_EQ(kept.continues, 2);
    ASSERT_EQ(kept.replay.results.size(), 3u);
    EXPECT_EQ(kept.score, kept.replay.results[2].score);
    EXPECT_GT(kept.score, 0u);

    // The next start: CONTINUE above START, with the level and the score.
    game.start();
    game.to_main_menu(70.0);
    const image offered = wait_to_read(game, "continue offered", 70, 280,
                                       "LEVEL 3, " + std::to_string(kept.score) + " POINTS", kx::backdrop::banded);
    EXPECT_TRUE(kx::reads(kx::ocr_line(game.shot("continue offered"), offered, kx::backdrop::banded, 0, 70, 280),
                          "CONTINUE"));
    const image banner = game.choose("space", "level start");
    EXPECT_EQ(score_on_screen(game, "level start", banner), eight_digits(kept.score));
    const image play = game.choose("space", "level play");
    EXPECT_FALSE(practice_marked(play));
    EXPECT_FALSE(fs::exists(box.path("user/kept-game.txt"))) << "continued: no longer kept";
    game.type({"space", "Up", "space"});
    game.wait_for("tally of level 3", kx::tally_over, 60.0);
    game.choose("space", "level start");
    play_the_swap(game, "level 4");
    // The two continues it had as level 3 began are still there.
    wait_to_read(game, "two continues left", -200, 200, "CONTINUES: 2");
    game.choose("Escape", "name entry");
    game.type({"c", "o", "n", "t"});
    game.press("Return");
    game.wait_for_menu("hall of fame", -180, MENU_ROWS);
    const kx::run_result ended = game.leave_from_the_hall();
    EXPECT_EQ(ended.status, 0) << ended.err;

    const hiscore_entry entry = hall_entry_of(box, "CONT");
    EXPECT_EQ(entry.level, 4);
    EXPECT_GT(entry.score, kept.score);
    // One whole game: the unfinished try of level 3 left out, where it was
    // continued said, proved by the simulator to the hall's score.
    const replay_record whole = replay_saved_last(game);
    EXPECT_EQ(whole.name, "CONT");
    EXPECT_EQ(whole.continued, std::vector<uint32_t>{kept.replay.steps});
    ASSERT_EQ(whole.results.size(), 5u);
    EXPECT_EQ(whole.results[3].level, 3);
    EXPECT_EQ(whole.results[3].cleared, 1);
    const std::string sim = verify_saved_last(game);
    EXPECT_NE(sim.find("score " + std::to_string(entry.score) + ", level 4"), std::string::npos) << sim;
    EXPECT_NE(sim.find("verified"), std::string::npos) << sim;
}

// A game kept in level 1: NEW GAME asks first, NO keeps it and comes back
// to the difficulty, YES gives it up for the new game; that game given up
// from the pause keeps nothing.
TEST_F(PlayOn, ANewGameOverAKeptGameAsksFirstAndAGameGivenUpKeepsNothing)
{
    kx::game_session game("playon-ask");
    kx::sandbox &box = game.box;
    game.use_levels({CLEARED, MISSED});
    uint32_t crc = 0;
    ASSERT_EQ(replay_file_crc32(box.path("data/level.dat").c_str(), crc), 1);
    // Kept as its first level started: nothing played yet.
    progress_kept_game k;
    k.level = 1;
    k.continues = 3;
    k.replay.game = MWK_VERSION_MAJOR "." MWK_VERSION_MINOR;
    k.replay.levels_crc = crc;
    k.replay.difficulty = 1;
    k.replay.level = 1;
    const std::string kept = progress_kept_format(k);
    kx::write_file(box.path("user/kept-game.txt"), kept);

    game.start();
    game.to_main_menu(70.0);  // on CONTINUE
    game.choose_row("Down", "main menu", 20.0, 10.0);
    game.choose_row("space", "new game", -180);
    game.walk("new game", "Up", {-130, -80, -30});
    game.choose_row("space", "new game question", -30.0);  // on NO
    wait_to_read(game, "what is lost", 80, 250, "THE KEPT GAME OF LEVEL 1 WILL BE LOST", kx::backdrop::banded);
    game.choose_row("space", "new game", -30.0);  // NO: back on EASY
    EXPECT_EQ(kx::read_file(box.path("user/kept-game.txt")), kept);
    game.choose_row("space", "new game question", -30.0);
    game.choose_row("Down", "new game question", -80.0, 10.0);
    game.choose("space", "level start");  // YES
    const std::string given_up = "0: The kept game was given up for a new game\n";
    EXPECT_EQ(kx::occurrences(kx::wait_for_log(game, kx::log_path(game), given_up), given_up), 1u)
        << "NO, then YES: the kept game given up once";
    EXPECT_FALSE(fs::exists(box.path("user/kept-game.txt")));
    game.choose("space", "level play");
    game.give_up_from_play();
    const kx::run_result ended = game.quit_from_exit();
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_FALSE(fs::exists(box.path("user/kept-game.txt")));
    EXPECT_EQ(box.log().find("Game kept to be continued"), std::string::npos) << box.log();
}

// A player who reached level 5 on EASY starts at level 4: a practice game,
// marked so, whose pause box restarts the level with the score it started
// with, and which a hall of fame of scores it beats does not take.
TEST_F(PlayOn, AGameFromALevelReachedIsPracticeRestartsItsLevelAndNeverEntersTheHall)
{
    kx::game_session game("playon-practice");
    kx::sandbox &box = game.box;
    game.use_levels({CLEARED, CLEARED, CLEARED, CLEARED, MISSED});
    kx::in_dir(box.dir(), kx::write_low_hall_table);
    kx::write_file(box.path("user/progress.txt"), "kestrix-progress 1\nreached 1 5\nend\n");
    const std::string table = kx::read_file(box.path("user/hiscore.dat"));

    game.start();
    game.to_main_menu();
    game.choose_row("space", "new game", -180);
    game.walk("new game", "Up", {-130, -80, -30});
    wait_to_read(game, "easy from level 1", -30, 250, "EASY LEVEL 1 >", kx::backdrop::banded);
    for (int level = 2; level <= 4; ++level) {
        game.press("Right");
        wait_to_read(game, "easy from level " + std::to_string(level), -30, 250,
                     "EASY < LEVEL " + std::to_string(level) + " >", kx::backdrop::banded);
    }
    wait_to_read(game, "practice said", -222, 300, "A PRACTICE GAME: NO HALL OF FAME");
    game.choose("space", "level start");
    play_the_swap(game, "level 4");
    EXPECT_TRUE(practice_marked(kx::capture_game_view(game.shot("the tally's top bar"))));
    game.choose("space", "level start");
    const image level_5 = game.choose("space", "level play");
    EXPECT_TRUE(practice_marked(level_5));
    const std::string start_score = score_on_screen(game, "level play", level_5);
    EXPECT_NE(start_score, "00000000");
    game.type({"space", "Up", "space"});
    game.wait_for("the swap scored", [&](const image &i) {
        return kx::screen_kind(i) == "level play" && score_on_screen(game, "the swap scored", i) > start_score;
    }, 20.0);

    // RESTART LEVEL: level 5 from its start, with the score it started with.
    game.press("Escape");
    pause_on(game, "practice pause", -30);
    game.press("Down");
    pause_on(game, "practice pause on restart", -80);
    const image again = game.choose("space", "level start");
    EXPECT_EQ(score_on_screen(game, "level start", again), start_score);
    let_the_clock_run(game, "level 5 again, missed");
    // Given up: the game over, however its score compares with the hall's.
    game.choose("Escape", "game over");
    game.choose_row("space", "hall of fame", -180);
    const kx::run_result ended = game.leave_from_the_hall();
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_EQ(kx::read_file(box.path("user/hiscore.dat")), table);

    const replay_record practice = replay_saved_last(game);
    EXPECT_EQ(practice.start_level, 4);
    EXPECT_TRUE(practice.name.empty());
    ASSERT_EQ(practice.results.size(), 3u);
    EXPECT_EQ(practice.results[0].level, 4);
    EXPECT_EQ(practice.results[0].cleared, 1);
    EXPECT_EQ(eight_digits(practice.results[0].score), start_score);
    EXPECT_EQ(practice.results[1].level, 5);  // the try restarted, with the swap's points
    EXPECT_GT(practice.results[1].score, practice.results[0].score);
    EXPECT_EQ(practice.results[2].level, 5);
    EXPECT_EQ(practice.results[2].score, practice.results[0].score);
    EXPECT_GT(practice.score, hiscore_entries[4].score) << "it scored more than the hall's last row";
    EXPECT_NE(verify_saved_last(game).find("verified"), std::string::npos);
}

// A game played a minute ago is the first of YOUR GAMES, beside the hall of
// fame; watched, it ends with its score. Watched again and taken over at
// the banner of its second level, it plays on as the player's practice game,
// whose replay the simulator proves.
TEST_F(PlayOn, YourGamesWatchesAGameJustPlayedAndAWatchedGameCanBeTakenOver)
{
    kx::game_session game("playon-your-games");
    game.use_levels({CLEARED, MISSED});

    game.start();
    kx::to_new_game_banner(game, kx::difficulty::easy);
    play_the_swap(game, "level 1");
    game.choose("space", "level start");
    // The banner of level 2 waits a while for its Ok: there the watched game
    // will be taken over, before its own Ok comes.
    kx::wait_seconds(6.0);
    play_the_swap(game, "level 2");
    game.choose("Escape", "game over");
    game.choose_row("space", "hall of fame", -180);
    const replay_record played = replay_saved_last(game);

    wait_to_read(game, "your games offered", -222, 200, "RIGHT: YOUR GAMES");
    game.press("Right");
    game.wait_for("your games on the game just played", [](const image &i) {
        return kx::screen_kind(i) == "your games" && kx::hall_chosen_row(i) == 0;
    });
    // The row of the game, lit as chosen: when, the difficulty, its level and score.
    const image listed = wait_to_read(game, "the game just played", TOP_ROW_MIDDLE, 310, "TODAY", kx::backdrop::lit);
    const std::string row =
        kx::ocr_line(game.shot("the game just played"), listed, kx::backdrop::lit, 0, TOP_ROW_MIDDLE, 310);
    EXPECT_TRUE(kx::reads(row, "EASY 2 " + std::to_string(played.score))) << row << " (level 2, " << played.score
                                                                           << " points)";
    // Saved a minute ago: today, at the hour and minute its file was written.
    struct stat st;
    ASSERT_EQ(stat(game.box.path("user/replays/" + kx::saved_replay(game.box.log())).c_str(), &st), 0);
    std::tm saved{};
    localtime_r(&st.st_mtime, &saved);
    char hour_minute[8];
    std::strftime(hour_minute, sizeof hour_minute, "%H%M", &saved);
    EXPECT_EQ(digits_of(row).rfind(hour_minute, 0), 0u) << row << " (saved at " << hour_minute << ")";

    const image over = game.choose("space", "game over", 120.0);
    EXPECT_EQ(score_on_screen(game, "game over", over), eight_digits(played.score));
    game.press("space");
    game.wait_for("your games after watching", [](const image &i) {
        return kx::screen_kind(i) == "your games" && kx::hall_chosen_row(i) == 0;
    });

    // Watched again, taken over at the banner of level 2.
    game.press("space");
    game.wait_for_screen("tally", 60.0);
    game.wait_for_screen("level start", 30.0);
    game.press("space");
    const std::string said =
        number_after(kx::wait_for_log(game, kx::log_path(game), "0: Replay taken over at step "), "Replay taken over at step ");
    ASSERT_NE(said, "") << "the step the game was taken over at";
    game.wait_for("PRACTICE on the top bar", practice_marked, 10.0);
    play_the_swap(game, "level 2 taken over");
    game.choose("Escape", "game over");
    game.choose_row("space", "hall of fame", -180);
    const kx::run_result ended = game.leave_from_the_hall();
    EXPECT_EQ(ended.status, 0) << ended.err;

    const replay_record taken = replay_saved_last(game);
    EXPECT_EQ(taken.taken_over, 1);
    EXPECT_EQ(std::to_string(taken.taken_over_step), said);
    EXPECT_EQ(taken.results.size(), 2u);
    EXPECT_NE(verify_saved_last(game).find("verified"), std::string::npos);
}

// From a controller alone: the hints of the start level, of YOUR GAMES and
// of taking over name its buttons, and its Ok takes the watched game over
// as the key does, as the player's own practice game.
TEST_F(PlayOn, APadsOkTakesAWatchedGameOverAndTheHintsNameItsButtons)
{
    kx::game_session game("playon-pad");
    kx::sandbox &box = game.box;
    game.use_levels({MISSED, CLEARED});
    kx::write_file(box.path("user/progress.txt"), "kestrix-progress 1\nreached 1 2\nend\n");
    kx::pad_player pad(game);
    pad.send("attach");
    game.start();
    pad.to_main_menu();
    pad.choose_row("a", "new game", -180);
    pad.walk("new game", "dpup", {-130, -80, -30});
    wait_to_read(game, "the start level by pad", -222, 300, "D-PAD LEFT/D-PAD RIGHT: THE LEVEL TO START AT");
    pad.choose("a", "level start");  // EASY, at level 1
    // The banner waits a while for its Ok: there the watched game will be
    // taken over.
    kx::wait_seconds(6.0);
    pad.choose("a", "level play");
    game.wait_for("tally of level 1, missed", kx::tally_over, 60.0);
    pad.choose("b", "game over");
    pad.choose_row("a", "hall of fame", -180);
    wait_to_read(game, "your games offered by pad", -222, 200, "D-PAD RIGHT: YOUR GAMES");
    pad.press("dpright");
    game.wait_for("your games by pad", [](const image &i) {
        return kx::screen_kind(i) == "your games" && kx::hall_chosen_row(i) == 0;
    });
    wait_to_read(game, "watching by pad", -120, 200, "A WATCHES GAME 1 OF 1");
    wait_to_read(game, "back by pad", -222, 200, "D-PAD LEFT: HALL OF FAME");

    pad.press("a");
    game.wait_for_screen("level start", 60.0);
    wait_to_read(game, "the take-over by pad", 149, 310, "PRESS A TO PLAY ON", kx::backdrop::banded);
    pad.press("a");
    taken_over_then_closed(game);
}

// The demo behind the main menu is a watched game too: Ok takes it over
// where it stands, as the player's practice game on the built levels, and
// the window closed mid-level saves it cut short, with where it was taken
// over.
TEST_F(PlayOn, TheDemoTakenOverIsThePlayersPracticeGame)
{
    kx::game_session game("playon-demo");
    game.start();
    game.to_main_menu();
    game.wait_for("the demo", [](const image &i) {
        return (kx::screen_kind(i) == "level start" || kx::screen_kind(i) == "level play") && kx::replay_marked(i);
    }, 90.0);
    game.press("space");
    taken_over_then_closed(game);
}

// Each kind of hostile file, as the progress and as the kept game at once:
// the game starts cleanly to a main menu without CONTINUE, says why in its
// log, and keeps what the files held (moved aside; a level past the set of
// the progress stays in it, as another level set may have that level).
TEST_F(PlayOn, HostileProgressAndKeptGameFilesLeaveTheGameStartingCleanly)
{
    kx::game_session game("playon-hostile");
    kx::sandbox &box = game.box;
    uint32_t crc = 0;
    ASSERT_EQ(replay_file_crc32(box.path("data/level.dat").c_str(), crc), 1);
    // A kept game of this game and these levels, at a level the set lacks.
    progress_kept_game past;
    past.level = 40;
    past.replay.game = MWK_VERSION_MAJOR "." MWK_VERSION_MINOR;
    past.replay.levels_crc = crc;
    past.replay.difficulty = 1;
    past.replay.start_level = 40;
    past.replay.level = 40;
    const std::string kept = progress_kept_format(past);
    std::string huge_progress, huge_kept = kept;
    while (huge_progress.size() <= 64 << 10)
        huge_progress += "reached 1 5\n";
    huge_kept.resize(PROGRESS_KEPT_MAX_BYTES + 1, '\n');
    const struct {
        const char *what;
        std::string progress, kept;
        const char *progress_line, *kept_line;
        bool progress_aside;
    } cases[] = {
        {"truncated", "kestrix-progress 1\nreached 1 5\nrea", kept.substr(0, kept.size() / 2),
         "0: Progress file user/progress.txt is damaged (line 3: the file ends early, in the middle of this line), moved to ",
         "0: Kept game user/kept-game.txt is damaged (its replay: ", true},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), std::string("\0\x01\x02\xff", 4),
         "0: Progress file user/progress.txt is damaged (not a text), moved to ",
         "0: Kept game user/kept-game.txt is damaged (not a text), moved to ", true},
        {"huge", huge_progress, huge_kept, "0: Progress file user/progress.txt is damaged (longer than 64 KiB), moved to ",
         "0: Kept game user/kept-game.txt is damaged (longer than 8196 KiB), moved to ", true},
        {"a level past the set", "kestrix-progress 1\nreached 1 40\nend\n", kept,
         "0: Progress: level 40 reached on EASY lies past the 35 levels of this set\n",
         "0: Kept game user/kept-game.txt is damaged (its level lies past the 35 levels of the set), moved to ", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(box.path("user"));
        fs::create_directories(box.path("user"));
        kx::write_file(box.path("user/progress.txt"), c.progress);
        kx::write_file(box.path("user/kept-game.txt"), c.kept);
        game.start();
        game.to_main_menu();  // on START, no CONTINUE above it
        const kx::run_result ended = game.quit();
        EXPECT_EQ(ended.status, 0) << ended.err;
        const std::string log = box.log();
        EXPECT_NE(log.find(c.progress_line), std::string::npos) << log;
        EXPECT_NE(log.find(c.kept_line), std::string::npos) << log;
        EXPECT_EQ(kx::read_file(box.path("user/kept-game.txt.bad")), c.kept);
        EXPECT_EQ(kx::read_file(box.path(c.progress_aside ? "user/progress.txt.bad" : "user/progress.txt")), c.progress);
    }

    // Named pipes where the files should be: never waited on, left in place.
    fs::remove_all(box.path("user"));
    fs::create_directories(box.path("user"));
    ASSERT_EQ(mkfifo(box.path("user/progress.txt").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(box.path("user/kept-game.txt").c_str(), 0600), 0);
    game.start();
    game.to_main_menu();
    const kx::run_result ended = game.quit();
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_NE(box.log().find("0: Progress file user/progress.txt is not a regular file, not read\n"), std::string::npos)
        << box.log();
    EXPECT_NE(box.log().find("0: Kept game user/kept-game.txt is not a regular file, not read\n"), std::string::npos);
    EXPECT_TRUE(fs::is_fifo(box.path("user/progress.txt")));
    EXPECT_TRUE(fs::is_fifo(box.path("user/kept-game.txt")));
}

}  // namespace
