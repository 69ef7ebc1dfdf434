// Two copies of the game running at once in one folder (two windows, or a
// player who starts the game twice), each on a display of its own: both
// reach the hall of fame and both entries are kept; signalled at the same
// moment, as a desktop logout does, both save everything, round after round.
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
#include "progress/kept_game.h"
#include "replay/replay_file.h"
#include "support/hall_table.h"
#include "support/harness.h"
#include "support/session.h"

namespace fs = std::filesystem;

namespace {

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// Lines of a log that report a failure: levels 1 and 2, and the saves that
// went wrong at level 0.
std::vector<std::string> failure_lines(const std::string &log)
{
    std::vector<std::string> failures;
    for (const std::string &line : kx::lines_of(log))
        if (line.rfind("1: ", 0) == 0 || line.rfind("2: ", 0) == 0 || contains(line, "not saved") ||
            contains(line, "could not be saved") || contains(line, "Unable to save"))
            failures.push_back(line);
    return failures;
}

// The files of user/ and user/replays/ that a save left behind.
std::vector<std::string> temporaries_under(const std::string &user)
{
    std::vector<std::string> left;
    for (const auto &e : fs::recursive_directory_iterator(user))
        if (contains(e.path().filename().string(), ".new-"))
            left.push_back(e.path().string());
    return left;
}

// Two copies of the game sharing the first session's folder, each on a
// display of its own.
struct two_copies {
    kx::game_session first, second;
    explicit two_copies(const std::string &name) : first(name), second(name + "-second")
    {
        second.box.work = first.box.dir();
    }
    std::string user() const { return first.box.path("user"); }
    std::string first_log() const { return kx::log_path(first); }
    std::string second_log() const { return kx::log_path(second, "kestrix-2.log"); }
    std::string log_of(const kx::game_session &game) const { return &game == &first ? first_log() : second_log(); }
    // Both copies started, the first before the second, which then logs to
    // a file of its own. The first writes the settings both start with.
    void start()
    {
        first.start();
        second.start("");
        const std::string said = kx::wait_for_log(second, second_log(),
                                                  "0: Another copy of the game is running and logs to ./user/kestrix.log, "
                                                  "this one logs to ./user/kestrix-2.log\n",
                                                  1, 10.0);
        EXPECT_EQ(kx::occurrences(kx::read_file(first_log()), "Another copy of the game is running"), 0u)
            << "the first copy started alone";
        EXPECT_EQ(said.rfind("0: Another copy of the game is running", 0), 0u) << "the first line of its log:\n" << said;
    }
    // SIGTERM to both at the same moment, as a desktop logout sends it: both
    // are stopped, signalled and let go together, so that their shutdowns,
    // which run the same code, write their files at the same time. Both end
    // cleanly.
    void end_together()
    {
        ASSERT_TRUE(first.box.send_signal(SIGSTOP) && second.box.send_signal(SIGSTOP));
        ASSERT_TRUE(first.box.send_signal(SIGTERM) && second.box.send_signal(SIGTERM));
        ASSERT_TRUE(first.box.send_signal(SIGCONT) && second.box.send_signal(SIGCONT));
        for (kx::game_session *game : {&first, &second}) {
            const kx::run_result r = game->finish(30.0);
            EXPECT_EQ(r.status, 0) << r.out << r.err;
        }
    }
};

using TwoCopies = kx::hall_game_test;

// Both reach the hall of fame with the same score, AAA first: both entries
// stay, in that order, and each copy saved without a failure.
TEST_F(TwoCopies, BothReachingTheHallOfFameKeepBothEntries)
{
    two_copies g("two-copies-hall");
    ASSERT_NO_FATAL_FAILURE(kx::prepare_hall_game(g.first));
    g.start();

    // Each copy waits at its level's banner while the other is played.
    for (kx::game_session *game : {&g.first, &g.second})
        kx::to_new_game_banner(*game, kx::difficulty::easy);
    for (kx::game_session *game : {&g.first, &g.second}) {
        kx::play_one_match(*game);
        kx::give_up_at_the_tally(*game, g.log_of(*game));
    }
    kx::enter_the_name(g.first, g.first_log(), {"a", "a", "a"});
    kx::enter_the_name(g.second, g.second_log(), {"b", "b", "b"});
    ASSERT_NO_FATAL_FAILURE(g.end_together());

    for (const std::string &log : {g.first_log(), g.second_log()})
        EXPECT_EQ(failure_lines(kx::read_file(log)), std::vector<std::string>{}) << kx::read_file(log);
    kx::in_dir(g.first.box.dir(), kx::read_hall_table);
    EXPECT_STREQ(hiscore_entries[2].name, "AAA");
    EXPECT_STREQ(hiscore_entries[3].name, "BBB");
    EXPECT_EQ(hiscore_entries[2].score, hiscore_entries[3].score);
    EXPECT_EQ(hiscore_entries[4].score, 1000u);
}

// Both copies in a game (each recorded from its level's start), signalled
// together: each saves its replay, the hall of fame and the settings
// without a failure, in every round, and no temporary file is left.
TEST_F(TwoCopies, SignalledTogetherBothSaveEverything)
{
    two_copies g("two-copies-signalled");
    const int ROUNDS = 3;
    for (int round = 1; round <= ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        g.start();
        // From the second round on, the game each copy left is kept (the
        // last one saved): a new game is started over it.
        for (kx::game_session *game : {&g.first, &g.second})
            kx::to_new_game_banner(*game, kx::difficulty::easy, round > 1);
        ASSERT_NO_FATAL_FAILURE(g.end_together());

        for (const std::string &path : {g.first_log(), g.second_log()}) {
            const std::string log = kx::read_file(path);
            EXPECT_EQ(failure_lines(log), std::vector<std::string>{}) << log;
            for (const char *line : {"0: Replay saved as ", "0: Highscore list saved\n", "0: Settings saved\n"})
                EXPECT_TRUE(contains(log, line)) << line << " in\n" << log;
        }
        EXPECT_EQ(temporaries_under(g.user()), std::vector<std::string>{});
        // Every replay of every round kept, each whole.
        size_t replays = 0;
        for (const auto &e : fs::directory_iterator(g.user() + "/replays")) {
            replay_record r;
            std::string why;
            EXPECT_EQ(replay_read(e.path().c_str(), r, why), 1) << e.path() << ": " << why;
            ++replays;
        }
        EXPECT_EQ(replays, static_cast<size_t>(2 * round));
        // One game of the two is kept to be continued, whole: the last saved.
        const std::string kept = kx::read_file(g.user() + "/kept-game.txt");
        progress_kept_game game;
        std::string why;
        EXPECT_EQ(progress_kept_parse(kept.data(), kept.size(), game, why), 1) << why << kept;
        EXPECT_EQ(kx::best_score_in(g.user() + "/hiscore.dat"), 250000u);
    }
}

}  // namespace
