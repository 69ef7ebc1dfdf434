// The engine's end of a normal run, left through the menus: the settings
// written back with the values the game ran with, the high-score file, and
// the last lines of the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/session.h"

namespace {

const char *const KEYS[] = {"Depth", "Width", "Height", "Fullscreen", "Detail", "BlockSymbols", "Music", "Sfx",
                            "AggressiveTask", "ResourceFlushing", "Statistics", "Up", "Down", "Left",
                            "Right", "RotLeft", "RotRight", "Ok", "Cancel", "CamLeft", "CamRight"};

struct exit_case {
    const char *name;
    const char *config;
    std::vector<std::string> args;
    int width;  // of the window and in the saved file
};

using EngineCleanExit = kx::game_test;

TEST_F(EngineCleanExit, SettingsHighScoresAndTheLogAtTheEndOfANormalRun)
{
    const exit_case cases[] = {
        {"exit-width-100", "[Video]\nWidth = 100\nHeight = 480\nFullscreen = 0\nDepth = 32\n", {}, 640},
        {"exit-width-arg", kx::WINDOWED_CONFIG, {"-width=800"}, 800},
    };
    for (const exit_case &c : cases) {
        SCOPED_TRACE(c.name);
        kx::game_session game(c.name);
        kx::sandbox &box = game.box;
        game.start(c.config, c.args);
        EXPECT_EQ(kx::capture_game_view(box.path("view.png")).width, c.width);
        game.to_main_menu();
        const kx::run_result r = game.quit();
        EXPECT_EQ(r.status, 0) << r.err;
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
