// The player's files after a normal run left through the menus: a
// hand-edited configuration is written back with every key in its own
// section.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// Starts the game, leaves it through the exit question and returns the result.
kx::run_result run_and_quit(kx::sandbox &box, const std::string &config = kx::WINDOWED_CONFIG)
{
    const std::string win = kx::start_game(box, config);
    if (win.empty())
        return {};
    kx::skip_to_main_menu(win);
    kx::keys(win, {"Escape"});  // EXIT highlighted
    kx::quit_from_exit_item(win, "space", "Escape");
    return box.finish(30.0);
}

// The order a clean exit writes: sections, then their keys.
const char *const LAYOUT[] = {"[Video]", "Depth", "Width", "Height", "Fullscreen", "Detail", "",
                              "[Audio]", "Music", "Sfx", "",
                              "[System]", "AggressiveTask", "ResourceFlushing", "Statistics", "",
                              "[Controls]", "Up", "Down", "Left", "Right", "RotLeft", "RotRight", "Ok",
                              "Cancel", "CamLeft", "CamRight"};

// The section lines as they are and the key of every other line ("" for a blank one).
std::vector<std::string> layout_of(const std::string &text)
{
    std::vector<std::string> names;
    for (const std::string &line : kx::lines_of(text))
        names.push_back(line.empty() || line[0] == '[' ? line : line.substr(0, line.find(" = ")));
    return names;
}

TEST(UserFiles, AHandEditedConfigurationIsWrittenBackInOrder)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("user-files-config");
    box.use_built_data();
    // No blank lines between sections, the sections out of order, CRLF line
    // ends, a comment and a key of the player's own.
    const std::string edited = "# edited by hand\r\n[System]\r\nStatistics = 0\r\nMine = 1\r\n[Audio]\r\nMusic = 100\r\n"
                               "[Video]\r\nWidth = 640\r\nHeight = 480\r\nFullscreen = 0\r\nDepth = 32\r\n";
    const kx::run_result r = run_and_quit(box, edited);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string cfg = box.config();
    EXPECT_EQ(layout_of(cfg), std::vector<std::string>(std::begin(LAYOUT), std::end(LAYOUT))) << cfg;
    EXPECT_EQ(kx::config_value(cfg, "Music"), "100");
    EXPECT_EQ(kx::config_value(cfg, "Width"), "640");
    EXPECT_EQ(kx::config_value(cfg, "Fullscreen"), "0");
    EXPECT_EQ(cfg.find('\r'), std::string::npos);
}

}  // namespace
