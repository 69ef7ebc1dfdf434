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
#include "replay/replay_file.h"
#include "support/hall_table.h"
#include "support/harness.h"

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

// Two copies of the game sharing the first sandbox's folder.
struct two_copies {
    kx::private_display first_display, second_display;
    kx::sandbox first_box, second_box;
    kx::game_copy first{first_display, first_box};
    kx::game_copy second{second_display, second_box, "kestrix-2.log"};
    explicit two_copies(const std::string &name) : first_box(name), second_box(name + "-second")
    {
        second_box.work = first_box.dir();
    }
    bool ready() const { return first_display.ready() && second_display.ready(); }
    std::string user() const { return first_box.path("user"); }
    // Both copies started, the first before the second, which then logs to
    // a file of its own.
    void start()
    {
        ASSERT_TRUE(first.start());
        ASSERT_TRUE(second.start());
        ASSERT_TRUE(kx::wait_for_text(second.log_path(), "0: Another copy of the game is running and logs to "
                                                         "./user/kestrix.log, this one logs to ./user/kestrix-2.log\n",
                                      10.0))
            << second.log();
    }
    // SIGTERM to both at the same moment, as a desktop logout sends it: both
    // are stopped, signalled and let go together, so that their shutdowns,
    // which run the same code, write their files at the same time. Both end
    // cleanly.
    void end_together()
    {
        ASSERT_TRUE(first_box.send_signal(SIGSTOP) && second_box.send_signal(SIGSTOP));
        ASSERT_TRUE(first_box.send_signal(SIGTERM) && second_box.send_signal(SIGTERM));
        ASSERT_TRUE(first_box.send_signal(SIGCONT) && second_box.send_signal(SIGCONT));
        for (kx::sandbox *box : {&first_box, &second_box}) {
            const kx::run_result r = box->finish(30.0);
            ASSERT_FALSE(r.timed_out);
            EXPECT_EQ(r.status, 0) << r.out << r.err;
        }
    }
};

#define REQUIRE_GAME_DATA()                   \
    if (!kx::built_data_present())            \
        GTEST_SKIP() << "data/ is not built"; \
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0)

// Both reach the hall of fame with the same score, AAA first: both entries
// stay, in that order, and each copy saved without a failure.
TEST(TwoCopies, BothReachingTheHallOfFameKeepBothEntries)
{
    REQUIRE_GAME_DATA();
    two_copies g("two-copies-hall");
    ASSERT_TRUE(g.ready());
    std::string error;
    ASSERT_TRUE(g.first_box.use_fixture_levels({kx::source_dir() + "/tests/fixtures/play/one-match.lvl"}, &error))
        << error;
    kx::in_dir(g.first_box.dir(), kx::write_low_hall_table);
    ASSERT_NO_FATAL_FAILURE(g.start());

    // Each copy waits at its level's banner while the other is played.
    for (const kx::game_copy *c : {&g.first, &g.second})
        ASSERT_NO_FATAL_FAILURE(kx::start_an_easy_game(*c));
    for (const kx::game_copy *c : {&g.first, &g.second}) {
        ASSERT_NO_FATAL_FAILURE(kx::enter_level_play(*c));
        kx::play_one_match(*c);
        ASSERT_NO_FATAL_FAILURE(kx::give_up_at_the_tally(*c));
    }
    ASSERT_NO_FATAL_FAILURE(kx::enter_the_name(g.first, {"a", "a", "a"}));
    ASSERT_NO_FATAL_FAILURE(kx::enter_the_name(g.second, {"b", "b", "b"}));
    ASSERT_NO_FATAL_FAILURE(g.end_together());

    for (const kx::game_copy *c : {&g.first, &g.second})
        EXPECT_EQ(failure_lines(c->log()), std::vector<std::string>{}) << c->log();
    kx::in_dir(g.first_box.dir(), kx::read_hall_table);
    EXPECT_STREQ(hiscore_entries[2].name, "AAA");
    EXPECT_STREQ(hiscore_entries[3].name, "BBB");
    EXPECT_EQ(hiscore_entries[2].score, hiscore_entries[3].score);
    EXPECT_EQ(hiscore_entries[4].score, 1000u);
}

// Both copies in a game (each recorded from its level's start), signalled
// together: each saves its replay, the hall of fame and the settings
// without a failure, in every round, and no temporary file is left.
TEST(TwoCopies, SignalledTogetherBothSaveEverything)
{
    REQUIRE_GAME_DATA();
    two_copies g("two-copies-signalled");
    ASSERT_TRUE(g.ready());
    g.first_box.use_built_data();
    const int ROUNDS = 3;
    for (int round = 1; round <= ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(g.start());
        for (const kx::game_copy *c : {&g.first, &g.second})
            ASSERT_NO_FATAL_FAILURE(kx::start_an_easy_game(*c));
        ASSERT_NO_FATAL_FAILURE(g.end_together());

        for (const kx::game_copy *c : {&g.first, &g.second}) {
            const std::string log = c->log();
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
        EXPECT_EQ(kx::best_score_in(g.user() + "/hiscore.dat"), 250000u);
    }
}

}  // namespace
