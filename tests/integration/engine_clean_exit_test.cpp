// The engine's end of a normal run, left through the menus: the settings
// written back with the values the game ran with, the high-score file, and
// the last lines of the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/harness.h"

namespace {

const char *const KEYS[] = {"Depth", "Width", "Height", "Fullscreen", "Detail", "BlockSymbols", "Music", "Sfx",
                            "AggressiveTask", "ResourceFlushing", "Statistics", "Up", "Down", "Left",
                            "Right", "RotLeft", "RotRight", "Ok", "Cancel", "CamLeft", "CamRight"};

// Starts the game, leaves it through the exit question and returns the result.
kx::run_result run_and_quit(kx::sandbox &box, const std::string &config, const std::vector<std::string> &args,
                            int *view_width)
{
    const std::string win = kx::start_game(box, config, args);
    if (win.empty())
        return {};
    const kx::image view = kx::capture_game_view(box.path("view.png"));
    *view_width = view.width;
    kx::skip_to_main_menu(win);
    kx::keys(win, {"Escape"});  // EXIT highlighted
    kx::quit_from_exit_item(win, "space", "Escape");
    return box.finish(30.0);
}

struct exit_case {
    const char *name;
    const char *config;
    std::vector<std::string> args;
    int width;  // of the window and in the saved file
};

TEST(EngineCleanExit, SettingsHighScoresAndTheLogAtTheEndOfANormalRun)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    const exit_case cases[] = {
        {"exit-width-100", "[Video]\nWidth = 100\nHeight = 480\nFullscreen = 0\nDepth = 32\n", {}, 640},
        {"exit-width-arg", kx::WINDOWED_CONFIG, {"-width=800"}, 800},
    };
    for (const exit_case &c : cases) {
        SCOPED_TRACE(c.name);
        kx::sandbox box(c.name);
        box.use_built_data();
        int view_width = 0;
        const kx::run_result r = run_and_quit(box, c.config, c.args, &view_width);
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(view_width, c.width);
        const std::string cfg = box.config();
        EXPECT_EQ(kx::config_value(cfg, "Width"), std::to_string(c.width)) << cfg;
        for (const char *key : KEYS)
            EXPECT_NE(kx::config_value(cfg, key), "") << key << "\n" << cfg;
        EXPECT_TRUE(kx::file_exists(box.path("user/hiscore.dat")));
        const std::vector<std::string> lines = kx::lines_of(box.log());
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "0: Subsystem 0 deinitialized successfully");
        EXPECT_EQ(lines.back(), "0: Logging facilities deinitializing, have a happy day!");
        EXPECT_NE(box.log().find("0: Highscore list saved"), std::string::npos);
    }
}

}  // namespace
