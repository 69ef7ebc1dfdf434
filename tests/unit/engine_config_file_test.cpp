#include <gtest/gtest.h>

#include <allegro.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "engine/settings.h"
#include "engine/system.h"
#include "log_capture.h"
#include "unit/file_faults.h"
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
        mwk_paths.settings = dir_.string();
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

TEST_F(ConfigFile, SaveWritesEveryKeyInOrderAsDecimals)
{
    log_capture log;
    mwk_settings s;
    mwk_settings_defaults(&s);
    s.width = 640;
    mwk_settings_save(&s);
    set_config_file("/dev/null");  // replacing the configuration writes the file
    const std::string text = cfg_text();
    const char *order[] = {"[Video]", "Depth = -1", "Width = 640", "Height = -1", "Fullscreen = 1",
                           "Detail = 1", "BlockSymbols = 0", "[Audio]", "Music = 255", "Sfx = 255", "[System]",
                           "AggressiveTask = 2", "ResourceFlushing = 1", "Statistics = 0", "Language = system", "[Controls]",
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

// The file a clean exit leaves: every section once in the order Video,
// Audio, System, Controls, Gamepad, every key in its own section, decimal values.
std::string expected_file(const mwk_settings &s)
{
    std::ostringstream o;
    o << "[Video]\nDepth = " << s.depth << "\nWidth = " << s.width << "\nHeight = " << s.height
      << "\nFullscreen = " << s.fullscreen << "\nDetail = " << s.detail
      << "\nBlockSymbols = " << s.block_symbols << "\n\n[Audio]\nMusic = " << s.music
      << "\nSfx = " << s.sfx << "\n\n[System]\nAggressiveTask = " << s.aggressive_task
      << "\nResourceFlushing = " << s.resource_flushing << "\nStatistics = " << s.statistics
      << "\nLanguage = " << mwk_language_codes[s.language] << "\n\n[Controls]\n";
    const char *names[] = {"Up", "Down", "Left", "Right", "RotLeft", "RotRight", "Ok", "Cancel", "CamLeft", "CamRight"};
    for (int i = 0; i < MWK_CONTROL_COUNT; ++i)
        o << names[i] << " = " << s.controls[i] << "\n";
    o << "\n[Gamepad]\n";
    for (int i = 0; i < MWK_CONTROL_COUNT; ++i)
        o << names[i] << " = " << s.pad[i] << "\n";
    return o.str();
}

struct hand_edited_case {
    const char *shape;
    const char *text;
    int32_t width, height, music, ok;  // what the game reads, and must write back
};

TEST_F(ConfigFile, AHandEditedFileIsWrittenBackWithEveryKeyInItsSection)
{
    const int32_t ok_default = 0x1000004B;
    const hand_edited_case cases[] = {
        {"no blank lines", "[Video]\nWidth = 800\nHeight = 600\n[Controls]\nOk = 268435523\n", 800, 600, 255,
         268435523},
        {"sections in another order, no newline at the end",
         "[Controls]\nOk = 268435523\n[System]\nStatistics = 1\n[Audio]\nMusic = 100\n[Video]\nWidth = 800", 800,
         -1, 100, 268435523},
        {"a section twice", "[Video]\nWidth = 800\n[Audio]\nMusic = 100\n[Video]\nHeight = 600\n", 800, 600, 100,
         ok_default},
        {"keys in the wrong section", "[Controls]\nWidth = 800\nMusic = 7\n[Video]\nOk = 5\nHeight = 600\n", -1,
         600, 255, ok_default},
        {"CRLF line ends", "[Video]\r\nWidth = 800\r\nHeight = 600\r\n[Audio]\r\nMusic = 100\r\n", 800, 600, 100,
         ok_default},
        {"comments and keys of the player's own",
         "# my settings\n[Video]\nWidth = 800 # wide\nMine = 1\n[Extra]\nKey = 2\n[Audio]\nMusic = 100\n", 800, -1,
         100, ok_default},
    };
    for (const hand_edited_case &c : cases) {
        SCOPED_TRACE(c.shape);
        std::ofstream(dir_ / "kestrix.cfg", std::ios::binary) << c.text;
        log_capture log;
        mwk_settings *s = mwk_settings_load();
        EXPECT_EQ(s->width, c.width);
        EXPECT_EQ(s->height, c.height);
        EXPECT_EQ(s->music, c.music);
        EXPECT_EQ(s->controls[6], c.ok);
        mwk_settings_save(s);
        set_config_file("/dev/null");  // what allegro_exit does with a changed configuration
        EXPECT_EQ(cfg_text(), expected_file(*s));
        EXPECT_NE(log.text().find("0: Settings saved\n"), std::string::npos);

        // The next start reads exactly what this one ran with.
        mwk_settings *again = mwk_settings_load();
        EXPECT_EQ(std::memcmp(again, s, sizeof *s), 0);
        std::free(again);
        std::free(s);
        set_config_file("/dev/null");
    }
}

// The new file is written beside the old one and takes its place only once
// it is whole: a save that cannot finish leaves the old file as it was, no
// new file behind, and says why.
TEST_F(ConfigFile, ASaveThatCannotFinishLeavesTheOldFileWholeAndSaysWhy)
{
    const std::string old_text = "[Video]\nWidth = 800\n[Audio]\nMusic = 100\n";
    std::ofstream(dir_ / "kestrix.cfg") << old_text;
    kx::pipe_log log;
    mwk_settings *s = mwk_settings_load();
    s->width = 1024;
    {
        kx::file_size_limit full(16);
        mwk_settings_save(s);
    }
    set_config_file("/dev/null");
    std::free(s);
    EXPECT_EQ(cfg_text(), old_text);
    EXPECT_EQ(kx::temporaries_in(dir_), std::vector<std::string>{});
    EXPECT_EQ(log.text(), "0: Settings loaded\n0: Unable to save settings to " + (dir_ / "kestrix.cfg").string() +
                              ": File too large\n");
}

// A file at the temporary name (left by a killed process of the same number,
// or a link put there) is never written through: the save takes the next name.
TEST_F(ConfigFile, AFileAtTheTemporaryNameIsLeftAlone)
{
    std::ofstream(dir_ / "victim") << "not the game's";
    const std::string taken = mwk_path_temporary((dir_ / "kestrix.cfg").string());
    fs::create_symlink(dir_ / "victim", taken);
    log_capture log;
    mwk_settings s;
    mwk_settings_defaults(&s);
    mwk_settings_save(&s);
    set_config_file("/dev/null");
    EXPECT_EQ(log.text(), "0: Settings saved\n");
    EXPECT_EQ(cfg_text(), expected_file(s));
    EXPECT_TRUE(fs::is_symlink(taken));
    std::ifstream victim(dir_ / "victim");
    std::stringstream text;
    text << victim.rdbuf();
    EXPECT_EQ(text.str(), "not the game's");
    fs::remove(taken);
    EXPECT_EQ(kx::temporaries_in(dir_), std::vector<std::string>{});
}

TEST_F(ConfigFile, ALinkedFileIsWrittenThroughTheLink)
{
    fs::create_directories(dir_ / "dotfiles");
    std::ofstream(dir_ / "dotfiles" / "kestrix.cfg") << "[Video]\nWidth = 800\n";
    fs::create_symlink("dotfiles/kestrix.cfg", dir_ / "kestrix.cfg");
    log_capture log;
    mwk_settings *s = mwk_settings_load();
    mwk_settings_save(s);
    set_config_file("/dev/null");
    EXPECT_TRUE(fs::is_symlink(dir_ / "kestrix.cfg"));
    EXPECT_EQ(cfg_text(), expected_file(*s));
    EXPECT_EQ(kx::temporaries_in(dir_ / "dotfiles"), std::vector<std::string>{});
    std::free(s);
}

// Read-only means no write permission bit at all: root, who may write any
// file, must leave it alone too.
TEST_F(ConfigFile, AReadOnlyFileIsLeftAlone)
{
    const std::string old_text = "[Video]\nWidth = 800\n";
    std::ofstream(dir_ / "kestrix.cfg") << old_text;
    fs::permissions(dir_ / "kestrix.cfg", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    log_capture log;
    mwk_settings *s = mwk_settings_load();
    s->width = 1024;
    mwk_settings_save(s);
    set_config_file("/dev/null");
    std::free(s);
    EXPECT_EQ(cfg_text(), old_text);
    EXPECT_NE(log.text().find("0: Unable to save settings to " + (dir_ / "kestrix.cfg").string() + ": it is read-only\n"),
              std::string::npos)
        << log.text();
}

// What a player may leave where the settings file should be. Allegro's own
// reader never returns from some malformed UTF-8 (the 0xFD lead below) and
// reads a FIFO or a device for as long as it lasts; none of these may stop
// the start, and the values of a readable file still count.
TEST_F(ConfigFile, HostileFilesGiveTheirValuesOrTheDefaults)
{
    const std::string wide = "[Video]\nWidth = 800\n";
    struct hostile_case {
        const char *name;
        std::function<void(const fs::path &)> make;
        int32_t width;       // what the load gives
        const char *logged;  // the line before "Settings loaded", %s the file
        bool moved;          // the file was moved aside to kestrix.cfg.bad
    };
    const hostile_case cases[] = {
        {"a comment of malformed UTF-8",
         [&](const fs::path &p) { std::ofstream(p) << "# \xfd\x90\xa4\x97\xa9\x81\n" << wide; }, 800, "", false},
        {"the line the settings fuzz target found",
         [&](const fs::path &p) { std::ofstream(p) << "\xff\x89\x89\x89\x89\x89\x89\x89\n" << wide; }, 800, "",
         false},
        {"bytes of every value after the keys",
         [&](const fs::path &p) {
             std::ofstream out(p);
             out << wide;
             for (int i = 0; i < 4096; ++i)
                 out << static_cast<char>(i * 37 % 256);
         },
         800, "", false},
        {"a file over 1 MiB", [&](const fs::path &p) { std::ofstream(p) << wide << std::string(1 << 20, '#'); },
         -1, "0: %s is larger than 1 MiB, moved to %s.bad; the default settings are used\n", true},
        {"a FIFO", [](const fs::path &p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, -1,
         "0: %s is not a file, the default settings are used\n", false},
        {"a folder", [](const fs::path &p) { fs::create_directory(p); }, -1,
         "0: %s is not a file, the default settings are used\n", false},
    };
    for (const hostile_case &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir_ / "kestrix.cfg";
        const fs::path bad = dir_ / "kestrix.cfg.bad";
        fs::remove_all(path);
        fs::remove_all(bad);
        c.make(path);
        const std::string before = fs::is_regular_file(path) ? cfg_text() : "";
        log_capture log;
        mwk_settings *s = mwk_settings_load();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, c.width);
        EXPECT_EQ(s->controls[6], 0x1000004B);
        std::string line = c.logged;
        for (size_t at; (at = line.find("%s")) != std::string::npos;)
            line.replace(at, 2, path.string());
        EXPECT_EQ(log.text(), line + "0: Settings loaded\n");
        EXPECT_EQ(fs::exists(bad), c.moved);
        if (c.moved) {
            EXPECT_EQ(fs::file_size(bad), before.size());
        }
        std::free(s);
    }
}

// A save never puts a regular file in the place of a device, a FIFO or a
// folder that stands where the settings file should be (as root, a rename
// over a link to /dev/null would replace the device itself).
TEST_F(ConfigFile, ASaveLeavesWhatIsNoRegularFileAlone)
{
    const fs::path fifo = dir_ / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    fs::create_symlink(fifo, dir_ / "kestrix.cfg");
    log_capture log;
    mwk_settings s;
    mwk_settings_defaults(&s);
    mwk_settings_save(&s);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(dir_ / "kestrix.cfg"));
    EXPECT_EQ(kx::temporaries_in(dir_), std::vector<std::string>{});
    EXPECT_EQ(log.text(),
              "0: Unable to save settings to " + (dir_ / "kestrix.cfg").string() + ": it is no regular file\n");
}

TEST_F(ConfigFile, SavingNoRecordWritesNothing)
{
    log_capture log;
    mwk_settings_save(nullptr);
    EXPECT_EQ(log.text(), "0: Invalid configuration given for saving\n");
    EXPECT_FALSE(fs::exists(dir_ / "kestrix.cfg"));
}

}  // namespace
