#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "support/harness.h"

namespace {

const char *WINDOWED_640 = "[Video]\nWidth = 640\nHeight = 480\nFullscreen = 0\nDepth = 32\n";

// Whether `expected` appears in `lines` in this order (other lines may lie between).
::testing::AssertionResult in_order(const std::vector<std::string> &lines,
                                    const std::vector<std::string> &expected)
{
    size_t at = 0;
    for (const std::string &want : expected) {
        while (at < lines.size() && lines[at] != want)
            ++at;
        if (at == lines.size())
            return ::testing::AssertionFailure() << "missing or out of order: \"" << want << "\"";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

TEST(Startup, UsageTextEndsTheProgramBeforeAnyWindow)
{
    kx::sandbox box("usage");
    kx::run_result r = box.run(kx::game_binary(), {"-width=800", "-?"});
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Zorvane Kestrix II v1.03 (20040718)\n\n"
              "   -width=X              Set window width (ex. 640, 480)\n"
              "   -height=X             Set window height (ex. 320, 240)\n"
              "   -depth=X              Set window bit depth (ex. 16, 32)\n"
              "   -fullscreen=X         Set window fullscreen (0=no, 1=yes)\n"
              "\n");
    const std::string log = box.log();
    EXPECT_EQ(log.find("Subsystem 9 initialized"), std::string::npos) << log;
    EXPECT_FALSE(kx::file_exists(box.path("user/kestrix.cfg")));
    EXPECT_FALSE(kx::file_exists(box.path("user/hiscore.dat")));
}

TEST(Startup, WithoutGameDataTheStartEndsFatallyThroughTheShutdownPath)
{
    kx::sandbox box("no-data");
    box.write_config(WINDOWED_640);
    kx::run_result r = box.run(kx::game_binary(), {});
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = kx::lines_of(box.log());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "0: Subsystem 0 initialized successfully");
    EXPECT_TRUE(in_order(lines, {
        "0: Subsystem 0 initialized successfully",
        "0: V1.03 - BUILD 20040718",
        "0: Starting Zorvane Kestrix II",
        "0: RELEASE BUILD",
        "0: Settings loaded",
        "0: Subsystem 2 initialized successfully",
        "",  // the launch line's own newline
        "0: 0|2|0",
        "0: Subsystem 4 initialized successfully",
        "0: Subsystem 9 initialized successfully",
        "0: Settings applied",
        "0: Subsystem 3 initialized successfully",
        "0: Subsystem 5 initialized successfully",
        "0: Failed to initialize subsystem 10 (return code 0)",
        "2: Unable to initialize Zorvane Kestrix II",
        "1: Fatal error encountered, program termination necessary",
        "0: Shutdown requested",
        "0: Subsystem 8 deinitialized successfully",
        "0: Subsystem 5 deinitialized successfully",
        "0: Subsystem 3 deinitialized successfully",
        "0: Subsystem 9 deinitialized successfully",
        "0: Subsystem 4 deinitialized successfully",
        "0: Subsystem 2 deinitialized successfully",
        "0: Subsystem 0 deinitialized successfully",
        "0: Logging facilities deinitializing, have a happy day!",
    }));
    EXPECT_EQ(lines.back(), "0: Logging facilities deinitializing, have a happy day!");
    // No command line: no line about it.
    EXPECT_EQ(box.log().find("Commandline parameters checked"), std::string::npos);
    // Without xmessage on the test's PATH, Allegro prints the two message boxes instead.
    const std::string printed = r.out + r.err;
    EXPECT_NE(printed.find("Unable to initialize Zorvane Kestrix II"), std::string::npos);
    EXPECT_NE(printed.find("Fatal error encountered, program termination necessary"), std::string::npos);
    // A fatal start must not touch the stored high scores.
    EXPECT_FALSE(kx::file_exists(box.path("user/hiscore.dat")));
}

TEST(Startup, LaunchLineIsFollowedByAnEmptyLine)
{
    kx::sandbox box("launch-line");
    box.write_config(WINDOWED_640);
    box.run(kx::game_binary(), {});
    const std::vector<std::string> lines = kx::lines_of(box.log());
    size_t i = 0;
    while (i < lines.size() && lines[i].rfind("0: Launched in ", 0) != 0)
        ++i;
    ASSERT_LT(i + 2, lines.size());
    EXPECT_EQ(lines[i + 1], "");
    EXPECT_EQ(lines[i + 2].substr(0, 3), "0: ");
}

TEST(Startup, BadConfigurationValuesAreCorrectedWithALogLineEach)
{
    kx::sandbox box("bad-config");
    const std::string cfg = "[Video]\nWidth = 100\nHeight = 480\nDepth = 24\nFullscreen = 0\nDetail = 5\n"
                            "[System]\nAggressiveTask = 7\n";
    box.write_config(cfg);
    kx::run_result r = box.run(kx::game_binary(), {});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(in_order(kx::lines_of(box.log()), {
        "0: Invalid screen bit depth, reverting to 16 (24)",
        "0: Invalid screen width, reverting to 640 (100)",
        "0: Invalid detail setting, reverting to maximum - 1 (5)",
        "0: Invalid task timing setting, reverting to maximum - 2 (7)",
        "0: Settings applied",
    }));
    // The fatal end leaves the configuration file exactly as it was.
    EXPECT_EQ(box.config(), cfg);
}

TEST(Startup, CommandLineIsCheckedAndFirstOccurrenceWins)
{
    kx::sandbox box("command-line");
    box.write_config(WINDOWED_640);
    box.run(kx::game_binary(), {"-width=-1", "-width=1024", "-depth=3", "stray", "-fullscreen"});
    EXPECT_TRUE(in_order(kx::lines_of(box.log()), {
        "0: Commandline parameters checked",
        "0: Subsystem 4 initialized successfully",
        "0: Invalid screen bit depth, reverting to 16 (3)",
        "0: Invalid screen width, reverting to 640 (1)",
        "0: Settings applied",
    }));
}

TEST(Startup, WithoutAnXDisplayTheProgramFailsCleanly)
{
    kx::sandbox box("no-display");
    box.env["DISPLAY"] = "\x01";
    kx::run_result r = box.run(kx::game_binary(), {});
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Unable to initialize core"), std::string::npos) << r.err;
    // The log is opened after the core, so a failed core leaves no log file.
    EXPECT_FALSE(kx::file_exists(box.path("user/kestrix.log")));
}

TEST(Startup, TheLogOfAnEarlierRunIsReplaced)
{
    kx::sandbox box("log-truncated");
    box.write_config(WINDOWED_640);
    kx::write_file(box.path("user/kestrix.log"), "0: a line of an earlier run\n");
    box.run(kx::game_binary(), {"-?"});
    EXPECT_EQ(box.log().find("earlier run"), std::string::npos);
    EXPECT_EQ(box.log().rfind("0: Subsystem 0 initialized successfully", 0), 0u);
}

// The xmessage processes the game has started, by process id.
std::vector<int> message_boxes_of(int game)
{
    std::vector<int> found;
    if (FILE *p = popen(("pgrep -P " + std::to_string(game) + " -x xmessage").c_str(), "r")) {
        for (int pid; std::fscanf(p, "%d", &pid) == 1;)
            found.push_back(pid);
        pclose(p);
    }
    return found;
}

// A fatal start shows its messages in boxes (xmessage) that wait for the
// player. A quit signal meanwhile, from a desktop, a service manager or
// `timeout`, ends the box and the program with the fatal status, its log
// complete; it used to leave the game waiting for ever.
TEST(Startup, AQuitSignalEndsAFatalStartsMessageBox)
{
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        kx::private_display display;
        ASSERT_TRUE(display.ready());
        kx::sandbox box(std::string("fatal-box-") + std::to_string(signal));
        box.write_config(WINDOWED_640);  // data/system.dat is empty: the game cannot start
        box.env["PATH"] = "/usr/bin:/bin";  // where xmessage is
        box.start({});
        std::vector<int> boxes;
        for (int i = 0; i < 300 && boxes.empty() && box.running(); ++i) {
            kx::wait_seconds(0.05);
            boxes = message_boxes_of(box.pid());
        }
        ASSERT_FALSE(boxes.empty()) << "no message box came up\n" << box.log();
        ASSERT_TRUE(box.send_signal(signal));
        const kx::run_result r = box.finish(10.0);
        ASSERT_FALSE(r.timed_out) << "the game waited on after the signal";
        EXPECT_EQ(r.status, 1);
        for (int pid : boxes)
            EXPECT_TRUE(kill(pid, 0) != 0 && errno == ESRCH) << "the box " << pid << " is still there";
        const std::vector<std::string> lines = kx::lines_of(box.log());
        EXPECT_TRUE(in_order(lines, {
            "2: Unable to initialize Zorvane Kestrix II",
            "1: Fatal error encountered, program termination necessary",
            "0: Shutdown requested",
            "0: Logging facilities deinitializing, have a happy day!",
        })) << box.log();
        // The boxes not shown are printed instead.
        EXPECT_NE(r.out.find("Fatal error encountered, program termination necessary"), std::string::npos) << r.out;
    }
}

// A start without a display says why, in Allegro's words and with the
// display it tried; so does a display that turns the game away.
TEST(Startup, AFailedCoreStartSaysWhyAndWhichDisplay)
{
    struct {
        const char *display;
        const char *expected;
    } const cases[] = {
        {"\x01", "display (DISPLAY is not set)"},
        {":4093", "display :4093"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        kx::sandbox box("no-display-why");
        box.env["DISPLAY"] = c.display;
        const kx::run_result r = box.run(kx::game_binary(), {});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("Allegro: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Unable to initialize core"), std::string::npos) << r.err;
    }
}

}  // namespace
