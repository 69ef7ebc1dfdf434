#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/settings.h"
#include "engine/system.h"
#include "log_capture.h"
#include "program_state.h"

namespace fs = std::filesystem;

namespace {

class ConfigFile : public kx::fresh_state_test {
protected:
    void SetUp() override
    {
        kx::fresh_state_test::SetUp();
        dir_ = fs::temp_directory_path() / ("kestrix-config-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::snprintf(mwk_system.userdir, sizeof mwk_system.userdir, "%s", dir_.c_str());
        install_allegro(SYSTEM_NONE, &errno, atexit);
    }
    void TearDown() override
    {
        allegro_exit();
        std::free(mwk_system.filename);
        mwk_system.filename = nullptr;
        fs::remove_all(dir_);
        kx::fresh_state_test::TearDown();
    }
    std::string cfg_text()
    {
        std::ifstream in(dir_ / "kestrix.cfg");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir_;
};

TEST_F(ConfigFile, MissingFileGivesTheDefaults)
{
    log_capture log;
    mwk_settings *s = mwk_settings_load();
    EXPECT_EQ(s->width, -1);
    EXPECT_EQ(s->height, -1);
    EXPECT_EQ(s->depth, -1);
    EXPECT_EQ(s->fullscreen, 1);
    EXPECT_EQ(s->music, 255);
    EXPECT_EQ(s->aggressive_task, 2);
    EXPECT_EQ(s->controls[0], 0x10000054);
    EXPECT_EQ(s->controls[6], 0x1000004B);
    EXPECT_EQ(log.text(), "0: Settings loaded\n");
    std::free(s);
}

TEST_F(ConfigFile, ReadsDecimalAndHexadecimalValues)
{
    std::ofstream(dir_ / "kestrix.cfg") << "[Video]\nWidth = 100\nDepth = 24\n[Controls]\nOk = 0x10000043\n";
    log_capture log;
    mwk_settings *s = mwk_settings_load();
    EXPECT_EQ(s->width, 100);
    EXPECT_EQ(s->depth, 24);
    EXPECT_EQ(s->controls[6], 0x10000043);
    EXPECT_EQ(s->height, -1);
    std::free(s);
}

TEST_F(ConfigFile, SaveWritesAllTwentyKeysInOrderAsDecimals)
{
    log_capture log;
    mwk_settings s;
    mwk_settings_defaults(&s);
    s.width = 640;
    mwk_settings_save(&s);
    set_config_file("/dev/null");  // replacing the configuration writes the file
    const std::string text = cfg_text();
    const char *order[] = {"[Video]", "Depth = -1", "Width = 640", "Height = -1", "Fullscreen = 1",
                           "Detail = 1", "[Audio]", "Music = 255", "Sfx = 255", "[System]",
                           "AggressiveTask = 2", "ResourceFlushing = 1", "Statistics = 0", "[Controls]",
                           "Up = 268435540", "Down", "Left", "Right", "RotLeft", "RotRight",
                           "Ok = 268435531", "Cancel", "CamLeft", "CamRight = 268435460"};
    size_t at = 0;
    for (const char *key : order) {
        size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " after offset " << at << " in\n" << text;
        at = found;
    }
    EXPECT_NE(log.text().find("0: Settings saved\n"), std::string::npos);
}

TEST_F(ConfigFile, SavingNoRecordWritesNothing)
{
    log_capture log;
    mwk_settings_save(nullptr);
    EXPECT_EQ(log.text(), "0: Invalid configuration given for saving\n");
    EXPECT_FALSE(fs::exists(dir_ / "kestrix.cfg"));
}

}  // namespace
