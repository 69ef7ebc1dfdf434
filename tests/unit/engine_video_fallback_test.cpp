/*
 * Checks which video modes are tried, and in what order, when the configured one does not open.
 * mwk_video_mode_fallback() gets pretend_mode() in place of a real mode setter, so no window is
 * opened. The function answers from the offered list and notes each attempt in tried; the tests
 * compare those attempts, the settings left in the record and the log.
 */
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <string>
#include <vector>

#include "engine/settings.h"
#include "video/video.h"
#include "log_capture.h"
#include "program_state.h"

namespace {

// What the pretend system offers: (depth, fullscreen) pairs that open.
struct offer {
    int depth;
    int fullscreen;
};
// pretend_mode() has no parameter for these lists, so they are shared globals. A test has to set
// offered and clear tried itself, or it sees what the test before it left.
std::vector<offer> offered;
std::vector<std::string> tried;

// Returns 0 if the mode opens and -1 if not. The attempt is noted before the answer is known, so
// failed ones appear in tried as well. Any driver other than the windowed one counts as full
// screen.
int pretend_mode(int driver, const mwk_settings *s)
{
    const int fullscreen = driver == GFX_OPENGL_WINDOWED ? 0 : 1;
    tried.push_back(std::to_string(s->depth) + (fullscreen ? " full" : " window"));
    for (const offer &o : offered)
        if (o.depth == s->depth && o.fullscreen == fullscreen)
            return 0;
    return -1;
}

mwk_settings requested(int depth, int fullscreen)
{
    mwk_settings s;
    mwk_settings_defaults(&s);
    s.width = 800;
    s.height = 600;
    s.depth = depth;
    s.fullscreen = fullscreen;
    return s;
}

// Starts from the global records of a new process.
struct VideoFallback : kx::fresh_state_test {};

TEST_F(VideoFallback, ConfiguredModeOpensAtOnce)
{
    log_capture log;
    offered = {{32, 0}};
    tried.clear();
    mwk_settings s = requested(32, 0);
    mwk_video_mode_fallback(&s, pretend_mode);
    EXPECT_EQ(tried, (std::vector<std::string>{"32 window"}));
    EXPECT_EQ(log.text(), "");
}

TEST_F(VideoFallback, A32BitWindowOnASystemOffering16BitsRunsAt16)
{
    log_capture log;
    offered = {{16, 0}};
    tried.clear();
    mwk_settings s = requested(32, 0);
    mwk_video_mode_fallback(&s, pretend_mode);
    EXPECT_EQ(tried, (std::vector<std::string>{"32 window", "16 window"}));
    // The record is changed in place and ends up describing the mode that opened.
    EXPECT_EQ(s.depth, 16);
    EXPECT_EQ(s.fullscreen, 0);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
        "0: Failed to set initial mode 800 x 600 x 32 (0), now swapping bit depths & mode"}));
}

TEST_F(VideoFallback, FullScreenFailingInBothDepthsEndsInAWindowWithTheConfiguredDepth)
{
    log_capture log;
    offered = {{16, 0}, {32, 0}};
    tried.clear();
    mwk_settings s = requested(16, 1);
    mwk_video_mode_fallback(&s, pretend_mode);
    // The depth is swapped first, then the mode, with the depth back at the configured 16. A
    // 32-bit window is on offer too but is not reached.
    EXPECT_EQ(tried, (std::vector<std::string>{"16 full", "32 full", "16 window"}));
    EXPECT_EQ(s.depth, 16);
    EXPECT_EQ(s.fullscreen, 0);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
        "0: Failed to set initial mode 800 x 600 x 16 (1), now swapping bit depths & mode",
        "0: Failed to set 1/3 goosehunt mode 800 x 600 x 32 (1)"}));
}

// Starts from the global records of a new process.
struct VideoFallbackDeathTest : kx::fresh_state_test {};

TEST_F(VideoFallbackDeathTest, NoModeAtAllIsFatalAfterFourLines)
{
    const char *path = "video-fallback-test.log";
    // The statement runs in a child process, whose memory the parent cannot see. The log therefore
    // goes to a file, while the pattern is matched against the child's stderr.
    EXPECT_EXIT(
        {
            mwk_system.log = std::fopen(path, "w");
            offered = {};
            mwk_settings s = requested(32, 1);
            mwk_video_mode_fallback(&s, pretend_mode);
        },
        ::testing::ExitedWithCode(1), "Unable to set a video mode");
    std::vector<std::string> lines;
    // If the file is missing, lines stays empty and the size check below reports it.
    if (std::FILE *f = std::fopen(path, "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, f))
            lines.emplace_back(buf);
        std::fclose(f);
    }
    std::remove(path);
    // Asserted, because the checks below index up to lines[6]. More lines may follow.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "0: Failed to set initial mode 800 x 600 x 32 (1), now swapping bit depths & mode\n");
    EXPECT_EQ(lines[1], "0: Failed to set 1/3 goosehunt mode 800 x 600 x 16 (1)\n");
    EXPECT_EQ(lines[2], "0: Failed to set 2/3 goosehunt mode 800 x 600 x 32 (0)\n");
    EXPECT_EQ(lines[3], "0: Failed to set 3/3 goosehunt mode 800 x 600 x 16 (0)\n");
    // Why, in Allegro's words, and on which display.
    EXPECT_EQ(lines[4].rfind("0: Allegro: ", 0), 0u) << lines[4];
    // Only the fixed parts of this line are checked, since the rest depends on the machine.
    EXPECT_NE(lines[4].find("; display "), std::string::npos) << lines[4];
    EXPECT_EQ(lines[5], "2: Unable to set a video mode\n");
    EXPECT_EQ(lines[6], "1: Fatal error encountered, program termination necessary\n");
}

}  // namespace
