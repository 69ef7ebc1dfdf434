// The player's files after a normal run left through the menus: a
// hand-edited configuration is written back with every key in its own
// section, and a damaged, linked or read-only hall of fame keeps the player's
// data. Where the files are: from a source tree, and installed.
#include <gtest/gtest.h>

#include <allegro.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/paths.h"
#include "integration/hiscore_tables.h"
#include "support/harness.h"
#include "support/session.h"

namespace fs = std::filesystem;

namespace {

// The order a clean exit writes: sections, then their keys.
const char *const LAYOUT[] = {"[Video]", "Depth", "Width", "Height", "Fullscreen", "Detail", "BlockSymbols", "",
                              "[Audio]", "Music", "Sfx", "",
                              "[System]", "AggressiveTask", "ResourceFlushing", "Statistics", "Language", "",
                              "[Controls]", "Up", "Down", "Left", "Right", "RotLeft", "RotRight", "Ok",
                              "Cancel", "CamLeft", "CamRight", "",
                              "[Gamepad]", "Up", "Down", "Left", "Right", "RotLeft", "RotRight", "Ok",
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
    kx::game_session game("user-files-config");
    kx::sandbox &box = game.box;
    // No blank lines between sections, the sections out of order, CRLF line
    // ends, a comment and a key of the player's own.
    const std::string edited = "# edited by hand\r\n[System]\r\nStatistics = 0\r\nMine = 1\r\n[Audio]\r\nMusic = 100\r\n"
                               "[Video]\r\nWidth = 640\r\nHeight = 480\r\nFullscreen = 0\r\nDepth = 32\r\n";
    const kx::run_result r = game.run_and_quit(edited);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string cfg = box.config();
    EXPECT_EQ(layout_of(cfg), std::vector<std::string>(std::begin(LAYOUT), std::end(LAYOUT))) << cfg;
    EXPECT_EQ(kx::config_value(cfg, "Music"), "100");
    EXPECT_EQ(kx::config_value(cfg, "Width"), "640");
    EXPECT_EQ(kx::config_value(cfg, "Fullscreen"), "0");
    EXPECT_EQ(cfg.find('\r'), std::string::npos);
}

struct file_facts {
    ino_t inode = 0;
    mode_t mode = 0;
};

file_facts facts_of(const std::string &path)
{
    struct stat st;
    file_facts f;
    if (stat(path.c_str(), &st) == 0) {
        f.inode = st.st_ino;
        f.mode = st.st_mode;
    }
    return f;
}

TEST(UserFiles, ADamagedHallOfFameIsMovedAsideAndReplacedByTheDefaults)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    kx::game_session game("user-files-damaged");
    kx::sandbox &box = game.box;
    kx::write_file(box.path("user/hiscore.dat"), "scores of another program");
    kx::write_file(box.path("user/hiscore.dat.bad"), "an older damaged file");
    const kx::run_result r = game.run_and_quit();
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kx::read_file(box.path("user/hiscore.dat.bad")), "scores of another program");
    EXPECT_EQ(kx::best_score_in(box.path("user/hiscore.dat")), 250000u) << "the defaults";
    const std::string log = box.log();
    EXPECT_NE(log.find("0: Unreadable highscore list moved to user/hiscore.dat.bad\n"
                       "0: Unable to read the highscore list\n"),
              std::string::npos)
        << log;
}

TEST(UserFiles, ALinkedHallOfFameIsWrittenAtItsTarget)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    kx::game_session game("user-files-linked");
    kx::sandbox &box = game.box;
    fs::create_directories(box.path("saves"));
    const std::string target = box.path("saves/kestrix-scores.dat");
    ASSERT_TRUE(kx::write_table(target, 777777));
    const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(target, an_hour_ago);
    fs::create_symlink("../saves/kestrix-scores.dat", box.path("user/hiscore.dat"));

    const kx::run_result r = game.run_and_quit();
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(box.path("user/hiscore.dat")));
    EXPECT_GT(fs::last_write_time(target), an_hour_ago) << "the target was written again";
    EXPECT_EQ(kx::best_score_in(target), 777777u);
    EXPECT_NE(box.log().find("0: Highscore list saved\n"), std::string::npos);
}

// Read-only is the file's permission bits: the game runs as root in CI,
// and root may write any file.
TEST(UserFiles, AReadOnlyHallOfFameIsLeftAlone)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    kx::game_session game("user-files-read-only");
    kx::sandbox &box = game.box;
    const std::string path = box.path("user/hiscore.dat");
    ASSERT_TRUE(kx::write_table(path, 555555));
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const file_facts before = facts_of(path);
    const std::string bytes = kx::read_file(path);

    const kx::run_result r = game.run_and_quit();
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;
    const file_facts after = facts_of(path);
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(kx::read_file(path), bytes);
    for (const auto &e : fs::directory_iterator(box.path("user")))
        EXPECT_EQ(e.path().filename().string().find("hiscore.dat.new"), std::string::npos) << e.path();
    const std::string log = box.log();
    EXPECT_NE(log.find("0: Highscore list read\n"), std::string::npos) << log;
    EXPECT_NE(log.find("1: Unable to save highscores\n"), std::string::npos) << log;
}

// Files of a folder, as names relative to it.
std::vector<std::string> names_in(const std::string &dir)
{
    std::vector<std::string> names;
    for (const auto &e : fs::recursive_directory_iterator(dir))
        names.push_back(fs::relative(e.path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

unsigned mode_of(const std::string &path) { return static_cast<unsigned>(fs::status(path).permissions()); }

struct installed_case {
    const char *name;
    // XDG variables, each a folder of the sandbox (the others unset).
    std::vector<std::pair<const char *, const char *>> xdg;
    const char *settings;  // the settings file the test puts in place
    const char *log;       // where the log is expected, below the sandbox
    const char *made;      // a folder the game makes, below the sandbox
    std::vector<std::string> in_work;  // what the working directory holds afterwards
    const char *fallback_line;         // below the sandbox: the folder named in it
};

// Started from an empty folder the game runs as installed: it looks for its
// data in the folder it was built for (which these tests need to be absent,
// so the start ends fatally at the data) and keeps the player's files in
// the XDG folders of its home, whatever the working directory.
TEST(UserFiles, InstalledThePlayersFilesAreInTheXdgFoldersOfTheHome)
{
    if (fs::exists(std::string(mwk_paths_installed_datadir()) + "/system.dat"))
        GTEST_SKIP() << "a game is installed in " << mwk_paths_installed_datadir();
    const installed_case cases[] = {
        {"installed-defaults", {}, "home/.config/kestrix/kestrix.cfg", "home/.local/state/kestrix/kestrix.log",
         "home/.local/share/kestrix", {}, nullptr},
        {"installed-variables",
         {{"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", "share"}, {"XDG_STATE_HOME", "state"}},
         "cfg/kestrix/kestrix.cfg", "state/kestrix/kestrix.log", "share/kestrix", {}, nullptr},
        // The log's folder cannot be made: the log goes where it went from a
        // source tree without user/, and says why.
        {"installed-no-state-folder", {{"XDG_STATE_HOME", "taken"}}, "home/.config/kestrix/kestrix.cfg",
         "work/kestrix.log", "home/.local/share/kestrix", {"kestrix.log"}, "taken/kestrix"},
    };
    for (const installed_case &c : cases) {
        SCOPED_TRACE(c.name);
        kx::sandbox box(c.name);
        box.work = box.path("work");
        fs::create_directories(box.work);
        box.env["HOME"] = box.path("home");
        for (const char *v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            box.env[v] = "\x01";
        for (const auto &[variable, folder] : c.xdg)
            box.env[variable] = box.path(folder);
        kx::write_file(box.path("taken"), "a file where the folder would be");
        const std::string cfg = "[Video]\nWidth = 100\nHeight = 480\nFullscreen = 0\nDepth = 32\n";
        kx::write_file(box.path(c.settings), cfg);

        const kx::run_result r = box.run(kx::game_binary(), {});
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.status, 1) << "no data: " << r.out << r.err;
        const std::string log = kx::read_file(box.path(c.log));
        EXPECT_NE(log.find("0: Invalid screen width, reverting to 640 (100)\n"), std::string::npos)
            << "the settings read from " << c.settings << "\n" << log;
        EXPECT_NE(log.find("1: Unable to load system.dat\n"), std::string::npos) << log;
        EXPECT_NE(log.find("0: Logging facilities deinitializing, have a happy day!\n"), std::string::npos) << log;
        if (c.fallback_line) {
            EXPECT_NE(log.find("0: Unable to create the folder " + box.path(c.fallback_line) +
                               ", kestrix.log goes to the working directory\n"),
                      std::string::npos)
                << log;
        }
        EXPECT_EQ(log.find("Unable to create the folder " + box.path("home")), std::string::npos) << log;
        EXPECT_TRUE(fs::is_directory(box.path(c.made)));
        EXPECT_EQ(mode_of(box.path(c.made)), 0700u);
        EXPECT_EQ(kx::read_file(box.path(c.settings)), cfg) << "a fatal end saves nothing";
        EXPECT_EQ(names_in(box.work), c.in_work);
        EXPECT_FALSE(fs::exists(box.path("user/kestrix.log")));
    }
}

// From a source tree whose user/ cannot be made, the log and the settings go
// to the working directory and the hall of fame keeps its place, as ever;
// the log says so.
TEST(UserFiles, FromASourceTreeWithoutUserTheWorkingDirectoryServes)
{
    kx::sandbox box("user-files-no-user");
    fs::remove_all(box.path("user"));
    kx::write_file(box.path("user"), "a file where the folder would be");
    kx::write_file(box.path("kestrix.cfg"), "[Video]\nWidth = 100\nHeight = 480\nFullscreen = 0\nDepth = 32\n");
    const kx::run_result r = box.run(kx::game_binary(), {});
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 1) << "no usable data: " << r.out << r.err;
    const std::vector<std::string> lines = kx::lines_of(kx::read_file(box.path("kestrix.log")));
    const std::vector<std::string> first(lines.begin(), lines.begin() + std::min<size_t>(lines.size(), 4));
    EXPECT_EQ(first, (std::vector<std::string>{
                         "0: Unable to create the folder ./user, kestrix.cfg goes to the working directory",
                         "0: Unable to create the folder ./user, kestrix.log goes to the working directory",
                         "0: Unable to create the folder user, the highscore list will not be saved",
                         "0: Subsystem 0 initialized successfully",
                     }));
    EXPECT_NE(kx::read_file(box.path("kestrix.log")).find("0: Invalid screen width, reverting to 640 (100)\n"),
              std::string::npos);
    // HOME is the sandbox: a source tree keeps to its own folders.
    EXPECT_FALSE(fs::exists(box.path(".config")));
    EXPECT_FALSE(fs::exists(box.path(".local")));
}

}  // namespace
