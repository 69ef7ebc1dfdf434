// kestrix-sim as a process: scripts that read like play, checked through the
// lines the simulator prints.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string SIM = KESTRIX_BINARY_DIR "/kestrix-sim";
const std::string FIXTURES = KESTRIX_SOURCE_DIR "/tests/fixtures/sim/";

struct sim_result {
    int status = -1;
    std::vector<std::string> lines;  // standard output
    std::string errors;              // standard error
};

sim_result run_sim(const std::string &args, const std::string &script)
{
    char dir[] = "/tmp/kestrix-sim-test-XXXXXX";
    if (!mkdtemp(dir))
        return {};
    const std::string in = std::string(dir) + "/script", err = std::string(dir) + "/err";
    std::ofstream(in) << script;
    const std::string cmd = SIM + " " + args + " < " + in + " 2> " + err;
    sim_result r;
    FILE *p = popen(cmd.c_str(), "r");
    char buf[4096];
    std::string out;
    while (p && fgets(buf, sizeof buf, p))
        out += buf;
    const int raw = p ? pclose(p) : -1;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);)
        r.lines.push_back(l);
    std::ifstream e(err);
    r.errors.assign(std::istreambuf_iterator<char>(e), {});
    std::remove(in.c_str());
    std::remove(err.c_str());
    rmdir(dir);
    return r;
}

// The key=value pairs of a state line.
std::map<std::string, std::string> fields(const std::string &line)
{
    std::map<std::string, std::string> m;
    std::istringstream in(line);
    for (std::string kv; in >> kv;) {
        const size_t eq = kv.find('=');
        if (eq != std::string::npos)
            m[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    return m;
}

// Past the zoom-in, then the swap of front blocks (1, 0) and (1, 1) that
// makes the run 1 1 1 in swap3 and chain3.
const char *const SWAP = R"(
tick 210          # the zoom-in refuses picks for 195 ticks
press Up
tick 1
press Ok          # pick (1, 0)
tick 1
press Down
tick 1
press Ok          # drop on (1, 1)
tick 1
)";

sim_result play(const std::string &args, const std::string &level, const std::string &script)
{
    sim_result r = run_sim(args + " " + FIXTURES + level, script);
    EXPECT_EQ(r.status, 0) << r.errors;
    return r;
}

TEST(Sim, ASwapThatMakesARunOfThreeScoresAsTheRulesSay)
{
    const sim_result r = play("", "swap3.lvl", std::string(SWAP) + "state\nsettle\nstate\nfront\n");
    ASSERT_EQ(r.lines.size(), 5u);
    // Normal, level 1, N = 3: 300 x 0.8 + 2160 x 0.8 + 3 x 0.8 truncated.
    EXPECT_EQ(r.lines[0], "state=PLAY score=1970 destroyed=3 quota=2 combo=1 bonus=1 clock=6 busy=0 "
                          "pick=-1,-1 sel=1,1");
    EXPECT_EQ(fields(r.lines[1])["busy"], "0");
    // The row behind fell into the front of plane 0.
    EXPECT_EQ(r.lines[2], "4 5 6");
    EXPECT_EQ(r.lines[3], "3 2 5");
    EXPECT_EQ(r.lines[4], "6 7 8");
}

TEST(Sim, AChainReactionRaisesTheComboAndATurnHalvesIt)
{
    const sim_result r = play("", "chain3.lvl",
                              std::string(SWAP) + "settle\nstate\npress RotRight\ntick 1\nstate\n");
    ASSERT_EQ(r.lines.size(), 2u);
    auto s = fields(r.lines[0]);
    EXPECT_EQ(s["destroyed"], "6");
    EXPECT_EQ(s["combo"], "4");  // 1 for the first run, 3 more for the chained one
    EXPECT_EQ(s["bonus"], "4");
    EXPECT_EQ(s["score"], "3940");
    s = fields(r.lines[1]);
    EXPECT_EQ(s["combo"], "2");
    EXPECT_EQ(s["bonus"], "2");
    EXPECT_EQ(s["busy"], "1");
}

TEST(Sim, AnIdleSecondCashesOnlyACombosAboveThree)
{
    // The pass in which a plane comes to rest and finds the chained run still
    // reads the cube as idle, so one idle tick is counted before the settle.
    const std::string wait = "settle\ntick 58\nstate\ntick 1\nstate\n";
    sim_result r = play("", "chain3.lvl", std::string(SWAP) + wait);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(fields(r.lines[0])["combo"], "4");
    EXPECT_EQ(fields(r.lines[1])["combo"], "0");
    EXPECT_EQ(fields(r.lines[1])["score"], "4260");  // + 4 x 1 x 100 x 0.8
    EXPECT_EQ(fields(r.lines[1])["bonus"], "3");

    r = play("", "swap3.lvl", std::string(SWAP) + wait);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(fields(r.lines[1])["combo"], "0");
    EXPECT_EQ(fields(r.lines[1])["score"], "1970");
    EXPECT_EQ(fields(r.lines[1])["bonus"], "0");
}

TEST(Sim, TheIdleClockWaitsForTheZoomInAndForABusyCube)
{
    const sim_result r = play("", "swap3.lvl", R"(
tick 190
press RotRight    # refused: the cube is still zooming in
tick 1
state
tick 63           # 254 passes: the zoom-in took 195, the clock 59 more
state
tick 1
state
press RotRight    # a turn keeps the cube busy for 90 ticks
tick 90
state
settle
front
)");
    ASSERT_EQ(r.lines.size(), 7u);
    EXPECT_EQ(fields(r.lines[0])["clock"], "6");
    EXPECT_EQ(fields(r.lines[0])["busy"], "1");
    EXPECT_EQ(fields(r.lines[1])["clock"], "6");
    EXPECT_EQ(fields(r.lines[2])["clock"], "5");
    EXPECT_EQ(fields(r.lines[3])["clock"], "5");
    // Only the second turn happened: plane 1's front row is its old column 2.
    EXPECT_EQ(r.lines[4], "1 2 1");
    EXPECT_EQ(r.lines[5], "5 7 4");
    EXPECT_EQ(r.lines[6], "6 7 8");
}

TEST(Sim, TheLevelEndAddsEachBonusOnceAlsoWhenSkipped)
{
    // Quota 2 on normal, 3 destroyed: overkill 30 x 0.8, completion x 0.8.
    // idle: passes after the settle until the clock runs out (6 seconds on
    // every level, less the 20 idle ticks counted after the zoom-in and
    // around the moves).
    const struct { const char *args; const char *score; int idle; } levels[] = {
        {"", "9994", 340},            // 1970 + 24 + 8000
        {"-level=35", "84932", 340},  // 4908 + 24 + 80000, ten times on the last level
    };
    for (const auto &l : levels) {
        sim_result r = play(l.args, "swap3.lvl", std::string(SWAP) + "finish\nstate\n");
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(fields(r.lines[0])["state"], "LEVEL_END");
        EXPECT_EQ(fields(r.lines[0])["score"], l.score) << l.args;

        // Ok in the first pass of the level end skips the tally.
        r = play(l.args, "swap3.lvl",
                 std::string(SWAP) + "settle\ntick " + std::to_string(l.idle - 1) +
                     "\nstate\ntick 1\nstate\npress Ok\ntick 1\nstate\ntick 400\nstate\n");
        ASSERT_EQ(r.lines.size(), 4u);
        EXPECT_EQ(fields(r.lines[0])["state"], "PLAY");
        EXPECT_EQ(fields(r.lines[1])["state"], "LEVEL_END");
        EXPECT_EQ(fields(r.lines[2])["score"], l.score) << l.args;
        EXPECT_EQ(fields(r.lines[3])["score"], l.score) << l.args;
    }
}

// The pass that runs the clock out is followed at once by the level end's
// entry, as in the game's own loop: the state printed right after it is the
// level end with the pick let go and the combo cashed, never a mix of both.
TEST(Sim, TheStatePrintedAfterTheClockRunsOutIsTheLevelEndAsEntered)
{
    std::string script = std::string(SWAP) + "settle\npress Ok\ntick 1\n";  // pick (1, 1)
    for (int i = 0; i < 400; ++i)
        script += "tick 1\nstate\n";
    const sim_result r = play("", "swap3.lvl", script);
    ASSERT_EQ(r.lines.size(), 400u);
    int first_end = -1;
    for (int i = 0; i < 400 && first_end < 0; ++i)
        if (fields(r.lines[i])["state"] == "LEVEL_END")
            first_end = i;
    ASSERT_GT(first_end, 0) << "the level did not end";
    EXPECT_EQ(fields(r.lines[first_end - 1])["pick"], "1,1");
    EXPECT_EQ(fields(r.lines[first_end])["pick"], "-1,-1") << r.lines[first_end];
    EXPECT_EQ(fields(r.lines[first_end])["combo"], "0");
    EXPECT_EQ(fields(r.lines[first_end])["clock"], "0");
}

TEST(Sim, AMissedQuotaWithAContinueReplaysTheLevelFromItsStartingScore)
{
    const sim_result r = play("", "swap3-short.lvl", std::string(SWAP) + R"(
finish            # 3 destroyed of 6
state
press Ok          # take a continue
tick 1
state
front
tick 100          # the level banner while the curtain clears
press Ok
tick 1
state
)");
    ASSERT_EQ(r.lines.size(), 6u);
    EXPECT_EQ(fields(r.lines[0])["score"], "1970");
    EXPECT_EQ(fields(r.lines[0])["quota"], "6");
    EXPECT_EQ(fields(r.lines[1])["state"], "OTHER");
    EXPECT_EQ(fields(r.lines[1])["score"], "0");
    EXPECT_EQ(r.lines[2], "1 2 1");  // the level as it was
    EXPECT_EQ(r.lines[5], "state=PLAY score=0 destroyed=0 quota=6 combo=0 bonus=0 clock=6 busy=0 "
                          "pick=-1,-1 sel=1,1");
}

TEST(Sim, ASwapOnASharedLineCountsItsRunOnce)
{
    const struct { const char *level; const char *moves; } cases[] = {
        {"shared-column.lvl", "press Left\ntick 1\npress Left\ntick 1\npress Ok\ntick 1\n"
                              "press Down\ntick 1\npress Ok\ntick 1\nstate\n"},
        {"shared-row.lvl", "press Up\ntick 1\npress Left\ntick 1\npress Left\ntick 1\npress Ok\ntick 1\n"
                           "press Right\ntick 1\npress Ok\ntick 1\nstate\n"},
    };
    for (const auto &c : cases) {
        const sim_result r = play("", c.level, std::string("tick 210\n") + c.moves);
        ASSERT_EQ(r.lines.size(), 1u) << c.level;
        auto s = fields(r.lines[0]);
        EXPECT_EQ(s["destroyed"], "3") << c.level;
        EXPECT_EQ(s["combo"], "1") << c.level;
        EXPECT_EQ(s["score"], "1442") << c.level;  // normal, level 1, N = 4
    }
}

TEST(Sim, GivingUpFromThePauseLeavesPlay)
{
    const sim_result r = play("", "swap3.lvl", R"(
tick 10
press Cancel
tick 1
state
press Down
tick 1
press Ok          # EXIT TO MAIN MENU
tick 1
press Down
tick 1
press Ok          # YES
tick 1
state
finish
state
)");
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(fields(r.lines[0])["state"], "PAUSE");
    EXPECT_EQ(fields(r.lines[1])["state"], "OTHER");
    EXPECT_EQ(fields(r.lines[2])["state"], "OTHER");
}

TEST(Sim, ALevelDataFileIsPlayedLevelByLevel)
{
    const std::string dat = "/tmp/kestrix-sim-test-" + std::to_string(getpid()) + ".dat";
    const std::string build = KESTRIX_BINARY_DIR "/kestrix-levels build " + dat + " " + FIXTURES +
                              "swap3.lvl " + FIXTURES + "chain3.lvl";
    ASSERT_EQ(std::system(build.c_str()), 0);

    // Level 2 is chain3: the same swap starts a chain.
    sim_result r = run_sim("-level=2 " + dat, std::string(SWAP) + "settle\nstate\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(fields(r.lines[0])["combo"], "4");

    // Level 1 met: Ok after the tally loads level 2 of the file.
    r = run_sim(dat, std::string(SWAP) + "finish\npress Ok\ntick 1\ntick 100\npress Ok\ntick 1\nstate\ncube\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_GE(r.lines.size(), 7u);
    EXPECT_EQ(fields(r.lines[0])["state"], "PLAY");
    EXPECT_EQ(r.lines[6], "3 3 3") << "row 1 of plane 0 in chain3";

    r = run_sim("-level=3 " + dat, "state\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("no level 3"), std::string::npos) << r.errors;
    std::remove(dat.c_str());
}

TEST(Sim, BadInputIsReportedNotPlayed)
{
    const std::string bad = "/tmp/kestrix-sim-bad-" + std::to_string(getpid()) + ".lvl";
    std::ofstream(bad) << "size 3\nclock 5\nquota 1\nplane 0\n1 2 3\n4 5\n";
    sim_result r = run_sim(bad, "state\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find(bad + ":6:"), std::string::npos) << r.errors;
    std::remove(bad.c_str());

    r = run_sim(FIXTURES + "swap3.lvl", "state\njump 3\nstate\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.lines.size(), 1u);
    EXPECT_NE(r.errors.find("line 2"), std::string::npos) << r.errors;

    r = run_sim(FIXTURES + "swap3.lvl", "press Jump\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("Jump"), std::string::npos);

    r = run_sim("/nonexistent.lvl", "");
    EXPECT_EQ(r.status, 1);
    r = run_sim("-difficulty=x " + FIXTURES + "swap3.lvl", "");
    EXPECT_EQ(r.status, 2);
}

}  // namespace
