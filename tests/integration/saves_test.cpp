// The player's files against what can happen to a running game from
// outside: a kill right after a name is entered in the hall of fame, a disk
// that is full from the start or fills during a game, and the game's window
// destroyed by another program. Real games, real files, real keys.
#include <gtest/gtest.h>

#include <allegro.h>
#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hiscore/hiscore.h"
#include "integration/hiscore_tables.h"
#include "integration/saves_games.h"
#include "support/hall_table.h"
#include "support/harness.h"
#include "support/session.h"

namespace fs = std::filesystem;

namespace {

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

std::vector<std::string> files_in(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    return names;
}

std::vector<std::string> temporaries_in(const std::string &folder)
{
    std::vector<std::string> left;
    for (const std::string &name : files_in(folder))
        if (contains(name, ".new-"))
            left.push_back(name);
    return left;
}

using Saves = kx::hall_game_test;

// From the intro to the name entry of the hall of fame: a game on EASY of
// one-match.lvl, given up at its tally.
void play_to_the_name_entry(kx::game_session &game)
{
    kx::to_new_game_banner(game, kx::difficulty::easy);
    kx::play_one_match(game);
    kx::give_up_at_the_tally(game, kx::log_path(game));
}

// The entry is on the disk as soon as the name is accepted: a kill -9 then
// (or a power cut, an out-of-memory kill) leaves it in the file, before any
// shutdown began.
TEST_F(Saves, TheHallOfFameEntrySurvivesAKillRightAfterTheNameIsAccepted)
{
    kx::game_session game("saves-kill-after-name");
    ASSERT_NO_FATAL_FAILURE(kx::prepare_hall_game(game));
    game.start();
    play_to_the_name_entry(game);
    kx::enter_the_name(game, kx::log_path(game), {"k", "i", "l"});

    ASSERT_TRUE(game.box.send_signal(SIGKILL));
    const kx::run_result r = game.finish(10.0);
    EXPECT_EQ(r.status, 128 + SIGKILL);
    const std::string log = game.box.log();
    EXPECT_FALSE(contains(log, "Shutdown requested")) << log;
    kx::in_dir(game.box.dir(), kx::read_hall_table);
    EXPECT_EQ(hiscore_entries[2].level, 1);
    EXPECT_STREQ(hiscore_entries[2].name, "KIL");
    EXPECT_EQ(hiscore_entries[3].score, 1000u);
}

// The disk is full before the game starts: the log, the settings and the
// hall of fame cannot be written. The old files stay whole, no temporary
// file is left, each failure says why, and the log goes on standard error.
TEST_F(Saves, AFullDiskLeavesTheOldFilesWholeAndEveryFailureSaysWhy)
{
    kx::game_session game("saves-full-disk");
    kx::sandbox &box = game.box;
    const kx::small_file_system user(box.path("user"), 256 * 1024);
    if (!user.mounted())
        GTEST_SKIP() << "no mount namespace for a small file system here (needs root)";
    box.write_config(kx::WINDOWED_CONFIG);
    ASSERT_TRUE(kx::write_table(box.path("user/hiscore.dat"), 424242));
    const std::string config = box.config();
    const std::string table = kx::read_file(box.path("user/hiscore.dat"));
    ASSERT_TRUE(user.fill());

    const kx::run_result r = game.run_and_quit("");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(box.config(), config);
    EXPECT_EQ(kx::read_file(box.path("user/hiscore.dat")), table);
    EXPECT_EQ(temporaries_in(box.path("user")), std::vector<std::string>{});
    EXPECT_EQ(fs::file_size(box.path("user/kestrix.log")), 0u);
    for (const char *line : {"0: ./user/kestrix.log cannot be written (No space left on device), the log goes on here\n"
                             "0: Subsystem 0 initialized successfully\n",
                             "0: Highscore list read\n",
                             "0: Highscore list not saved to user/hiscore.dat: No space left on device\n"
                             "1: Unable to save highscores\n",
                             "0: Unable to save settings to ./user/kestrix.cfg: No space left on device\n",
                             "0: Logging facilities deinitializing, have a happy day!\n"})
        EXPECT_TRUE(contains(r.err, line)) << line << "in\n" << r.err;
}

// The disk of the replays fills while the name is typed: the replay saved at
// the game's end cannot be written again with the name, and the log says
// why; the replay stays as it was saved, and the hall of fame keeps the entry.
TEST_F(Saves, AReplayThatCannotTakeThePlayersNameSaysWhy)
{
    kx::game_session game("saves-replay-full");
    kx::sandbox &box = game.box;
    ASSERT_NO_FATAL_FAILURE(kx::prepare_hall_game(game));
    const kx::small_file_system replays(box.path("user/replays"), 256 * 1024);
    if (!replays.mounted())
        GTEST_SKIP() << "no mount namespace for a small file system here (needs root)";
    game.start();
    play_to_the_name_entry(game);
    const std::vector<std::string> saved = files_in(box.path("user/replays"));
    ASSERT_EQ(saved.size(), 1u);
    const std::string replay = "user/replays/" + saved[0];
    const std::string before = kx::read_file(box.path(replay));
    ASSERT_TRUE(replays.fill());
    kx::enter_the_name(game, kx::log_path(game), {"a", "b", "c"});
    const std::string refused = "0: Replay " + replay + " could not be saved with the name ABC: No space left on device\n";
    EXPECT_EQ(kx::occurrences(kx::wait_for_log(game, kx::log_path(game), refused), refused), 1u);

    ASSERT_TRUE(box.send_signal(SIGTERM));
    const kx::run_result r = game.finish(30.0);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kx::read_file(box.path(replay)), before);
    EXPECT_EQ(temporaries_in(box.path("user/replays")), std::vector<std::string>{});
    kx::in_dir(box.dir(), kx::read_hall_table);
    EXPECT_STREQ(hiscore_entries[2].name, "ABC");
}

// Another program destroys a window of the game (the one shown, or
// Allegro's own that is never shown): the game ends as when its display is
// lost, at once, with its files saved and no X error.
TEST_F(Saves, AWindowDestroyedByAnotherProgramEndsTheGameWithItsFilesSaved)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "the shown window" : "Allegro's own window");
        kx::game_session game(shown ? "saves-destroyed-window" : "saves-destroyed-own-window");
        kx::sandbox &box = game.box;
        game.start();
        const std::string visible = kx::shell_output("xdotool search --onlyvisible --name '^Zorvane Kestrix II'");
        ASSERT_EQ(kx::lines_of(visible).size(), 1u) << visible;
        std::string target = visible;
        if (!shown)
            for (const std::string &w : kx::game_windows())
                if (w != visible)
                    target = w;
        ASSERT_NE(target, shown ? "" : visible);

        ASSERT_EQ(std::system(("xdotool windowclose " + target).c_str()), 0);
        const kx::run_result r = game.finish(5.0);  // at once, not at a timeout of its own
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(contains(r.err, "X Error")) << r.err;
        const std::string log = box.log();
        for (const char *line : {"1: The game's window was destroyed by another program\n",
                                 "0: Highscore list saved\n", "0: Settings saved\n"})
            EXPECT_TRUE(contains(log, line)) << line << "in\n" << log;
        EXPECT_TRUE(log.size() > 0 && kx::lines_of(log).back() == "0: Logging facilities deinitializing, have a happy day!")
            << log;
        EXPECT_EQ(kx::config_value(box.config(), "CamRight"), "268435460") << "every key written";
        EXPECT_EQ(kx::best_score_in(box.path("user/hiscore.dat")), 250000u);
    }
}

}  // namespace
