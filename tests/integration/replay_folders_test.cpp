// The folders of replays with things in them that are no replays of ours,
// with the real game in a real window: a named pipe (which a plain open would
// wait on for good), a device, a folder, a player's own files and links. The
// game stays responsive and ends at SIGTERM, skips each bad file with one
// line in the log however often the demo comes round, and its pruning
// removes only old replays it wrote itself, old by when they were saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "new_game_steps.h"
#include "replay/replay_file.h"
#include "support/harness.h"
#include "support/screens.h"
#include "support/session.h"

namespace {

namespace fs = std::filesystem;
using kx::image;
using kx::occurrences;

// SIGTERM, and the game ends through its shutdown within five seconds.
void ends_at_sigterm(kx::game_session &game)
{
    ASSERT_TRUE(game.box.send_signal(SIGTERM));
    const kx::run_result r = game.finish(5.0);
    EXPECT_EQ(r.status, 0) << r.err;
}

void make_fifo(const std::string &path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; }

bool demo_shown(const image &i)
{
    const std::string kind = kx::screen_kind(i);
    return kind == "level start" || kind == "level play";
}

using ReplayFolders = kx::game_test;

TEST_F(ReplayFolders, ANamedPipeAmongThePlayersReplaysLeavesTheHallOfFameOpen)
{
    kx::game_session game("replay-folders-hall");
    kx::sandbox &box = game.box;
    fs::create_directories(box.path("user/replays"));
    make_fifo(box.path("user/replays/zz-fifo.replay"));
    make_fifo(box.path("user/replays/20260101-120000-100.replay"));  // under a name of ours

    game.start();
    game.to_main_menu();
    game.walk("main menu", "Down", {-30, -80, -130});
    game.choose_row("space", "hall of fame", -180);  // open, on BACK TO MAIN MENU
    ASSERT_NO_FATAL_FAILURE(ends_at_sigterm(game));
    EXPECT_EQ(fs::status(box.path("user/replays/zz-fifo.replay")).type(), fs::file_type::fifo);
    EXPECT_EQ(fs::status(box.path("user/replays/20260101-120000-100.replay")).type(), fs::file_type::fifo);
}

// The demos of a data folder that also holds a named pipe, a device, a
// folder and a text: the demo plays, and when it comes round again the bad
// files have their one line each from the first time.
TEST_F(ReplayFolders, BadFilesAmongTheDemosAreSkippedWithOneLineEach)
{
    kx::game_session game("replay-folders-demo");
    kx::sandbox &box = game.box;
    fs::remove_all(box.path("data"));
    fs::create_directories(box.path("data/replays"));
    for (const auto &e : fs::directory_iterator(kx::built_data_dir()))
        if (e.path().filename() != "replays")
            fs::create_symlink(e.path(), box.path("data/" + e.path().filename().string()));
    // One good demo, last in name order: each demo starts from the bad files.
    fs::create_symlink(kx::built_data_dir() + "/replays/demo-easy.replay", box.path("data/replays/zz-demo.replay"));
    const std::vector<std::string> bad = {"aa-fifo.replay", "ab-device.replay", "ac-folder.replay",
                                          "ad-notes.replay"};
    make_fifo(box.path("data/replays/" + bad[0]));
    fs::create_symlink("/dev/zero", box.path("data/replays/" + bad[1]));
    fs::create_directories(box.path("data/replays/" + bad[2]));
    kx::write_file(box.path("data/replays/" + bad[3]), "my notes\n");

    game.start();
    game.to_main_menu();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("demo " + std::to_string(round));
        // Thirty seconds without a key bring the demo.
        game.wait_for("demo " + std::to_string(round), demo_shown, 90.0);
        for (const std::string &name : bad)
            EXPECT_EQ(occurrences(box.log(), name + " refused: "), 1u) << name << "\n" << box.log();
        if (round == 1)
            game.choose_row("a", "main menu", 20);  // any key ends the demo: back on START
    }
    ASSERT_NO_FATAL_FAILURE(ends_at_sigterm(game));
    const std::string log = box.log();
    EXPECT_EQ(occurrences(log, "aa-fifo.replay refused: not a regular file"), 1u) << log;
    EXPECT_EQ(occurrences(log, "ab-device.replay refused: not a regular file"), 1u) << log;
    EXPECT_EQ(occurrences(log, "ac-folder.replay refused: not a regular file"), 1u) << log;
    EXPECT_EQ(occurrences(log, "ad-notes.replay refused: not a replay of this game"), 1u) << log;
    EXPECT_EQ(occurrences(log, "zz-demo.replay refused"), 0u) << log;
}

// Sets a file's modification time `age` seconds before now (a link's own).
void saved_ago(const std::string &path, int age)
{
    const struct timespec times[2] = {{std::time(nullptr) - age, 0}, {std::time(nullptr) - age, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Twenty replays of ours named after 2099 (a clock once set ahead), saved
// earlier the later their names; beside them a link, a folder and the
// player's notes, all under names that end as ours do. A game given up is
// saved: the new replay stays, the one saved longest ago goes, and nothing
// that is not a replay of ours is touched.
TEST_F(ReplayFolders, PruningKeepsTheNewReplayAndLeavesWhatIsNotOursAlone)
{
    kx::game_session game("replay-folders-prune");
    kx::sandbox &box = game.box;
    const std::string folder = box.path("user/replays/");
    fs::create_directories(folder);
    replay_record ours;
    ours.game = "1.03";
    std::vector<std::string> future;
    for (int i = 0; i < 20; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "209901%02d-120000-%d.replay", i + 1, 1000 + i);
        future.push_back(name);
        ours.score = static_cast<uint32_t>(1000 + i);
        ASSERT_EQ(replay_write((folder + name).c_str(), ours), 1);
        saved_ago(folder + name, 600 + 60 * i);
    }
    kx::write_file(box.path("user/elsewhere.replay"), replay_format(ours));
    fs::create_symlink(box.path("user/elsewhere.replay"), folder + "20990301-000000-1.replay");
    fs::create_directories(folder + "0-dir.replay");
    kx::write_file(folder + "0-mynotes.replay", "my notes\n");
    for (const char *name : {"20990301-000000-1.replay", "0-dir.replay", "0-mynotes.replay"})
        saved_ago(folder + name, 1000000);

    game.start();
    kx::to_new_game_play(game, kx::difficulty::easy);
    game.give_up_from_play();  // the pause, EXIT TO MAIN MENU, YES: the main menu on EXIT
    const std::string saved = kx::saved_replay(kx::wait_for_log(game, kx::log_path(game), "Replay saved as "));
    ASSERT_EQ(saved.substr(0, 2), "20") << "named by today's clock, not after the 2099 ones";
    ASSERT_NO_FATAL_FAILURE(ends_at_sigterm(game));

    const std::string log = box.log();
    EXPECT_EQ(kx::saved_replay(log), saved) << log;
    EXPECT_TRUE(fs::is_regular_file(folder + saved)) << saved << " was removed\n" << log;
    EXPECT_EQ(occurrences(log, "Replay " + saved + " removed"), 0u) << log;
    // Twenty others with the new one: the 2099 replay saved longest ago goes.
    for (int i = 0; i < 19; ++i)
        EXPECT_TRUE(fs::exists(folder + future[i])) << future[i];
    EXPECT_FALSE(fs::exists(folder + future[19])) << future[19];
    EXPECT_EQ(occurrences(log, " removed"), 1u) << log;
    EXPECT_TRUE(fs::is_symlink(folder + "20990301-000000-1.replay"));
    EXPECT_TRUE(fs::is_regular_file(box.path("user/elsewhere.replay")));
    EXPECT_TRUE(fs::is_directory(folder + "0-dir.replay"));
    EXPECT_EQ(kx::read_file(folder + "0-mynotes.replay"), "my notes\n");
}

}  // namespace
