// The game of the installed Debian package, played as a player starts it:
// /usr/games/kestrix from an empty folder, with a home of its own and no XDG
// variables, on a private X display with real key presses. It reaches the
// main menu, leaves through the exit question, and keeps its files in the
// XDG folders of that home and nothing in the working folder.
//
// Run by tests/package/run.sh (`make test-package`) once the package is
// installed; it is not part of `make test`.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/session.h"

namespace fs = std::filesystem;

namespace {

const char *const INSTALLED_GAME = "/usr/games/kestrix";

std::vector<std::string> names_in(const std::string &dir)
{
    std::vector<std::string> names;
    for (const auto &e : fs::recursive_directory_iterator(dir))
        names.push_back(fs::relative(e.path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

unsigned mode_of(const std::string &path) { return static_cast<unsigned>(fs::status(path).permissions()); }

TEST(Package, TheInstalledGameKeepsItsFilesInTheXdgFoldersOfItsHome)
{
    ASSERT_TRUE(fs::exists(INSTALLED_GAME)) << "the package is not installed";
    kx::game_session game("package");
    kx::sandbox &box = game.box;
    const std::string home = box.path("home");
    box.work = box.path("work");
    fs::create_directories(box.work);
    fs::create_directories(home);
    box.env["HOME"] = home;
    for (const char *v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        box.env[v] = "\x01";
    box.game = INSTALLED_GAME;

    // No settings yet: the game starts with its defaults, full screen.
    game.start("");
    game.to_main_menu();
    const kx::run_result r = game.quit();
    EXPECT_EQ(r.status, 0) << r.out << r.err;

    const std::string cfg = kx::read_file(home + "/.config/kestrix/kestrix.cfg");
    for (const char *key : {"Width", "Fullscreen", "Music", "AggressiveTask", "CamRight"})
        EXPECT_NE(kx::config_value(cfg, key), "") << key << "\n" << cfg;
    EXPECT_GT(fs::file_size(home + "/.local/share/kestrix/hiscore.dat"), 0u);
    const std::string log = kx::read_file(home + "/.local/state/kestrix/kestrix.log");
    for (const char *line : {"0: Settings saved\n", "0: Highscore list saved\n",
                             "0: Logging facilities deinitializing, have a happy day!\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    EXPECT_EQ(log.find("Unable to create the folder"), std::string::npos) << log;
    for (const char *folder : {".config", ".config/kestrix", ".local", ".local/share", ".local/share/kestrix",
                               ".local/state", ".local/state/kestrix"})
        EXPECT_EQ(mode_of(home + "/" + folder), 0700u) << folder;
    EXPECT_EQ(names_in(box.work), std::vector<std::string>{}) << "the working folder stays empty";
    EXPECT_EQ(names_in(home), (std::vector<std::string>{
                                  ".config", ".config/kestrix", ".config/kestrix/kestrix.cfg", ".local",
                                  ".local/share", ".local/share/kestrix", ".local/share/kestrix/hiscore.dat",
                                  ".local/state", ".local/state/kestrix", ".local/state/kestrix/kestrix.log"}));
}

}  // namespace
