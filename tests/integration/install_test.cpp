// make install and make uninstall of the built tree, into a scratch DESTDIR
// with the prefix /usr as a Debian package has it: every file in its place
// and only those, the programs run from where they were installed, the
// desktop entry and the AppStream metadata pass their validators, the manual
// pages render without a warning, and uninstalling removes exactly what was
// installed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

// Below the prefix: the files an install puts in place, besides the
// AppStream metadata (named after its identifier, checked on its own).
const char *const PROGRAMS[] = {"games/kestrix", "bin/kestrix-levels", "bin/kestrix-sim"};
const char *const DATA_FILES[] = {
    "system.dat",        "level.dat",         "music/menu.MP3",    "music/level_play.MP3",
    "music/ending.MP3",  "sfx/larkspindle.WAV", "sfx/select.WAV",  "sfx/pick.WAV",
    "sfx/level_end.WAV", "sfx/hiscore.WAV",   "sfx/gameover.WAV",  "sfx/explode.WAV",
    "sfx/rotate.WAV",    "replays/demo-easy.replay", "replays/demo-normal.replay",
};
const char *const SHARED_FILES[] = {
    "share/applications/kestrix.desktop",
    "share/icons/hicolor/scalable/apps/kestrix.svg",
    "share/icons/hicolor/32x32/apps/kestrix.png",
    "share/icons/hicolor/48x48/apps/kestrix.png",
    "share/icons/hicolor/64x64/apps/kestrix.png",
    "share/icons/hicolor/128x128/apps/kestrix.png",
    "share/icons/hicolor/256x256/apps/kestrix.png",
    "share/man/man6/kestrix.6.gz",
    "share/man/man1/kestrix-levels.1.gz",
    "share/man/man1/kestrix-sim.1.gz",
    "share/doc/kestrix/README.md",
    "share/doc/kestrix/copyright",
    "share/doc/kestrix/DejaVu-LICENSE.txt",
    "share/locale/de/LC_MESSAGES/kestrix.mo",
    "share/locale/fr/LC_MESSAGES/kestrix.mo",
    "share/locale/es/LC_MESSAGES/kestrix.mo",
    "share/locale/pt_BR/LC_MESSAGES/kestrix.mo",
    "share/locale/ru/LC_MESSAGES/kestrix.mo",
};
const char *const DATADIR = "share/games/kestrix/";

// A shell command with the caller's PATH (the sandbox's own PATH has nothing
// on it, for the game's message boxes).
kx::run_result shell(kx::sandbox &box, const std::string &command, double timeout = 60.0)
{
    const char *path = std::getenv("PATH");
    box.env["PATH"] = path ? path : "/usr/bin:/bin";
    return box.run("/bin/sh", {"-c", command}, timeout);
}

std::string quoted(const std::string &s) { return "'" + s + "'"; }

// An install of the build tree, as `make install DESTDIR=<root> PREFIX=/usr`
// does it, its record kept in the sandbox. "" on success, else the output.
std::string install_into(kx::sandbox &box)
{
    const std::string cmd = "DESTDIR=" + quoted(box.path("root")) + " KESTRIX_INSTALL_RECORD=" +
                            quoted(box.path("installed-files.txt")) + " cmake --install " +
                            quoted(kx::binary_dir()) + " --prefix /usr";
    const kx::run_result r = shell(box, cmd);
    return r.status == 0 ? "" : r.out + r.err;
}

// Every file and link under a folder, as paths relative to it.
std::set<std::string> files_under(const std::string &dir)
{
    std::set<std::string> files;
    if (!fs::exists(dir))
        return files;
    for (const auto &e : fs::recursive_directory_iterator(dir))
        if (!e.is_directory())
            files.insert(fs::relative(e.path(), dir).string());
    return files;
}

std::vector<std::string> metainfo_files(const std::string &usr)
{
    std::vector<std::string> found;
    if (fs::exists(usr + "/share/metainfo"))
        for (const auto &e : fs::directory_iterator(usr + "/share/metainfo"))
            found.push_back(e.path().string());
    return found;
}

class Install : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kx::built_data_present())
            GTEST_SKIP() << "data/ is not built";
        const std::string error = install_into(box);
        ASSERT_EQ(error, "");
        usr = box.path("root/usr");
    }

    kx::sandbox box{"install-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    std::string usr;
};

TEST_F(Install, PutsEveryFileInItsPlaceAndNothingElse)
{
    std::set<std::string> expected;
    for (const char *p : PROGRAMS)
        expected.insert(p);
    for (const char *p : DATA_FILES)
        expected.insert(std::string(DATADIR) + p);
    for (const char *p : SHARED_FILES)
        expected.insert(p);
    const std::vector<std::string> metainfo = metainfo_files(usr);
    ASSERT_EQ(metainfo.size(), 1u);
    EXPECT_EQ(fs::path(metainfo[0]).extension(), ".xml");
    expected.insert(fs::relative(metainfo[0], usr).string());

    EXPECT_EQ(files_under(usr), expected);
    EXPECT_EQ(files_under(box.path("root")).size(), expected.size()) << "files outside the prefix";

    for (const char *p : PROGRAMS) {
        const fs::perms perms = fs::status(usr + "/" + p).permissions();
        EXPECT_EQ(perms & fs::perms::all, fs::perms(0755)) << p;
    }
    for (const std::string &p : expected) {
        if (std::find(std::begin(PROGRAMS), std::end(PROGRAMS), p) == std::end(PROGRAMS)) {
            EXPECT_EQ(fs::status(usr + "/" + p).permissions() & fs::perms::all, fs::perms(0644)) << p;
        }
    }
    // The data as the build made it.
    for (const char *p : DATA_FILES)
        EXPECT_TRUE(kx::read_file(usr + "/" + DATADIR + p) == kx::read_file(kx::built_data_dir() + "/" + p)) << p;
}

TEST_F(Install, TheRecordListsExactlyTheInstalledFiles)
{
    std::set<std::string> recorded;
    for (const std::string &line : kx::lines_of(kx::read_file(box.path("installed-files.txt"))))
        recorded.insert(line);
    std::set<std::string> present;
    for (const std::string &f : files_under(box.path("root")))
        present.insert(box.path("root/" + f));
    EXPECT_EQ(recorded, present);
}

TEST_F(Install, IconsHaveTheSizesOfTheirFolders)
{
    for (const char *size : {"32x32", "48x48", "64x64", "128x128", "256x256"}) {
        const std::string png = usr + "/share/icons/hicolor/" + size + "/apps/kestrix.png";
        const kx::run_result r = shell(box, "identify -format '%wx%h %m' " + quoted(png));
        EXPECT_EQ(r.out, std::string(size) + " PNG") << r.err;
    }
}

TEST_F(Install, TheInstalledToolsRunOnTheInstalledLevels)
{
    const std::string levels = usr + "/" + DATADIR + "level.dat";
    const kx::run_result dump = box.run(usr + "/bin/kestrix-levels", {"dump", levels});
    EXPECT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("# level 35\n"), std::string::npos);
    const kx::run_result sim = box.run(usr + "/bin/kestrix-sim", {"-level=1", levels}, 30.0, "state\n");
    EXPECT_EQ(sim.status, 0) << sim.err;
    EXPECT_EQ(sim.out.rfind("state=PLAY ", 0), 0u) << sim.out;
}

TEST_F(Install, TheInstalledGamePrintsItsUsage)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const kx::run_result r = box.run(usr + "/games/kestrix", {"-?"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("   -fullscreen=X         Set window fullscreen (0=no, 1=yes)\n"), std::string::npos)
        << r.out;
}

TEST_F(Install, DesktopEntryAndAppStreamMetadataValidate)
{
    const kx::run_result desktop =
        shell(box, "desktop-file-validate " + quoted(usr + "/share/applications/kestrix.desktop"));
    EXPECT_EQ(desktop.status, 0) << desktop.out << desktop.err;
    EXPECT_EQ(desktop.out + desktop.err, "");

    const std::vector<std::string> metainfo = metainfo_files(usr);
    ASSERT_EQ(metainfo.size(), 1u);
    // --no-net: the screenshots' web addresses are not fetched (CI is offline).
    const kx::run_result appstream =
        shell(box, "appstreamcli validate --no-net --pedantic --no-color " + quoted(metainfo[0]));
    EXPECT_EQ(appstream.status, 0) << appstream.out << appstream.err;
    const std::string text = kx::read_file(metainfo[0]);
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">kestrix.desktop</launchable>"), std::string::npos);
    EXPECT_NE(text.find("<content_rating type=\"oars-1.1\""), std::string::npos);
    // Every shipped language's name and summary, in its own words.
    const std::string entry = kx::read_file(usr + "/share/applications/kestrix.desktop");
    for (const char *ll : {"de", "fr", "es", "pt_BR", "ru"}) {
        for (const char *key : {"Name", "GenericName", "Comment"})
            EXPECT_NE(entry.find("\n" + std::string(key) + "[" + ll + "]="), std::string::npos) << key << "[" << ll << "]";
        EXPECT_EQ(entry.find("\nComment[" + std::string(ll) + "]=Turn the planes"), std::string::npos) << ll;
        for (const char *element : {"<name xml:lang=\"", "<summary xml:lang=\""})
            EXPECT_NE(text.find(element + std::string(ll) + "\">"), std::string::npos) << element << ll;
    }
    for (const char *shot : {"title", "main-menu", "level", "aftermath", "hall-of-fame"}) {
        EXPECT_NE(text.find("/" + std::string(shot) + ".png</image>"), std::string::npos) << shot;
        EXPECT_TRUE(kx::file_exists(kx::source_dir() + "/docs/screenshots/" + shot + ".png")) << shot;
    }
}

TEST_F(Install, ManualPagesRenderWithoutWarnings)
{
    for (const char *page : {"man6/kestrix.6.gz", "man1/kestrix-levels.1.gz", "man1/kestrix-sim.1.gz"}) {
        const std::string file = quoted(usr + "/share/man/" + page);
        const kx::run_result warnings =
            shell(box, "MANWIDTH=80 man --warnings -l " + file + " 2>&1 >/dev/null");
        EXPECT_EQ(warnings.status, 0) << page;
        EXPECT_EQ(warnings.out + warnings.err, "") << page;
        const kx::run_result text = shell(box, "MANWIDTH=80 man -l " + file + " 2>/dev/null");
        EXPECT_NE(text.out.find("NAME"), std::string::npos) << page;
        EXPECT_NE(text.out.find("EXIT STATUS"), std::string::npos) << page;
    }
    // The page of the game names the files and variables a player looks for.
    const std::string game =
        shell(box, "MANWIDTH=200 man -l " + quoted(usr + "/share/man/man6/kestrix.6.gz") + " 2>/dev/null").out;
    for (const char *word : {"-width=X", "-fullscreen=X", "$XDG_CONFIG_HOME/kestrix/kestrix.cfg",
                             "$XDG_DATA_HOME/kestrix/hiscore.dat", "$XDG_STATE_HOME/kestrix/kestrix.log",
                             "block1.tga", "~/.local/state", "CamLeft, CamRight: A, D"})
        EXPECT_NE(game.find(word), std::string::npos) << word;
}

TEST_F(Install, UninstallRemovesExactlyWhatWasInstalled)
{
    // Files of others in the same shared folders must stay.
    const std::vector<std::string> others = {"root/usr/share/applications/other.desktop",
                                             "root/usr/bin/other-tool", "root/usr/share/games/other/data"};
    for (const std::string &o : others)
        kx::write_file(box.path(o), "not ours\n");

    const std::string cmd = "cmake -DMANIFEST=" + quoted(box.path("installed-files.txt")) + " -P " +
                            quoted(kx::source_dir() + "/dist/uninstall.cmake");
    const kx::run_result r = shell(box, cmd);
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    std::set<std::string> left;
    for (const std::string &f : files_under(box.path("root")))
        left.insert("root/" + f);
    EXPECT_EQ(left, std::set<std::string>(others.begin(), others.end()));
    // The game's own folders went with their files; shared ones stay.
    EXPECT_FALSE(fs::exists(box.path("root/usr/share/games/kestrix")));
    EXPECT_FALSE(fs::exists(box.path("root/usr/share/doc/kestrix")));
    EXPECT_TRUE(fs::is_directory(box.path("root/usr/share/games")));
    EXPECT_TRUE(fs::is_directory(box.path("root/usr/share/icons/hicolor/32x32/apps")));
    // The record has served; a second uninstall finds nothing to do.
    EXPECT_FALSE(fs::exists(box.path("installed-files.txt")));
    EXPECT_NE(shell(box, cmd).status, 0);
}

}  // namespace
