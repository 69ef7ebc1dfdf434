// Where the game finds its files: from a source tree, or installed with the
// player's files in the XDG folders. The choice is a pure function of the
// environment; the folders are made in scratch folders, never in the real
// home of whoever runs the tests.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "engine/system.h"
#include "log_capture.h"
#include "program_state.h"

namespace fs = std::filesystem;

namespace {

// Given to the plan through installed(), so the expected data paths do not depend on the folder
// that mwk_paths_installed_datadir() returns.
const char *const DATADIR = "/usr/share/games/kestrix";
// SetUp saves and TearDown restores just these names. A test that sets another variable must add
// it here, or its value leaks into the tests that run later in the same process.
const char *const VARIABLES[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};

// Each test works in a scratch folder of its own as working directory, with
// the variables it reads put back as they were, and umask 022.
class Paths : public kx::fresh_state_test {
protected:
    void SetUp() override
    {
        kx::fresh_state_test::SetUp();
        for (const char *name : VARIABLES) {
            // An unset variable gets no entry in saved_, which lets TearDown tell it from one set
            // to an empty string and unset it again.
            const char *value = std::getenv(name);
            if (value)
                saved_[name] = value;
        }
        std::snprintf(saved_userdir_, sizeof saved_userdir_, "%s", mwk_system.userdir);
        // umask() returns the mask it replaces, kept for TearDown. With 022 in force, a folder
        // asked for with 0777 comes out as 0755, whatever mask the shell had.
        old_umask_ = umask(022);
        // The process number keeps test programs running at the same time apart. Tests within one
        // process share the name, so what an earlier run may have left is removed first.
        dir_ = fs::temp_directory_path() / ("kestrix-paths-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        old_cwd_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override
    {
        // The working directory has to leave the scratch folder before that is deleted. Otherwise
        // the process would stand in a removed folder, and the next SetUp could not read its
        // current path.
        fs::current_path(old_cwd_);
        fs::remove_all(dir_);
        umask(old_umask_);
        for (const char *name : VARIABLES) {
            if (saved_.count(name))
                setenv(name, saved_[name].c_str(), 1);
            else
                unsetenv(name);
        }
        std::snprintf(mwk_system.userdir, sizeof mwk_system.userdir, "%s", saved_userdir_);
        kx::fresh_state_test::TearDown();
    }
    std::string at(const std::string &relative) const { return (dir_ / relative).string(); }

    fs::path dir_, old_cwd_;
    std::map<std::string, std::string> saved_;
    // As large as the field it saves, so the copies there and back cut nothing.
    char saved_userdir_[sizeof mwk_system.userdir];
    mode_t old_umask_ = 022;
};

// The XDG fields and source_tree keep their defaults, which the cases take as variables unset and
// no source tree. The account's home differs from any HOME used here, so a result shows which of
// the two was chosen.
mwk_paths_env installed(const std::string &home)
{
    mwk_paths_env env;
    env.home = home;
    env.account_home = "/var/account";
    env.datadir = DATADIR;
    return env;
}

// A path that cannot be examined gives 0, so a missing folder fails a comparison with 0700 or
// 0755. The mask drops the file type and keeps the permission bits with setuid, setgid and sticky.
mode_t mode_of(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

struct plan_case {
    const char *what;
    mwk_paths_env env;
    mwk_paths_record expected;
};

// The five folders are all strings, so two swapped arguments still compile: keep to the order
// data, settings, log, scores, blocks.
mwk_paths_record record(uint8_t installed_game, const std::string &data, const std::string &settings,
                        const std::string &log, const std::string &scores, const std::string &blocks)
{
    mwk_paths_record r;
    r.installed = installed_game;
    r.data = data;
    r.settings = settings;
    r.log = log;
    r.scores = scores;
    r.blocks = blocks;
    return r;
}

TEST_F(Paths, TheFoldersFollowTheSourceTreeOrTheXdgVariables)
{
    // Settings come from the config folder and the log from the state folder, while scores and
    // block pictures share the data folder.
    const mwk_paths_record home_defaults =
        record(1, DATADIR, "/home/p/.config/kestrix", "/home/p/.local/state/kestrix",
               "/home/p/.local/share/kestrix", "/home/p/.local/share/kestrix");
    std::vector<plan_case> cases;
    {
        mwk_paths_env env = installed("/home/p");
        env.source_tree = true;
        // An absolute path would be accepted in an installed run, so finding none of it in the
        // result shows that source_tree is decided first.
        env.config_home = env.data_home = env.state_home = "/elsewhere";
        cases.push_back({"a source tree: data/ and user/, whatever the environment", env,
                         record(0, "data", "./user", "./user", "user", "")});
    }
    cases.push_back({"installed, the variables unset: the defaults below HOME", installed("/home/p"),
                     home_defaults});
    {
        mwk_paths_env env = installed("/home/p");
        // The three values end in no slash, one and two: "/s//" must give "/s/kestrix", not
        // "/s///kestrix".
        env.config_home = "/c";
        env.data_home = "/d/";
        env.state_home = "/s//";
        cases.push_back({"installed, the variables set (trailing slashes dropped)", env,
                         record(1, DATADIR, "/c/kestrix", "/s/kestrix", "/d/kestrix", "/d/kestrix")});
    }
    // None of these begins with a slash. A tilde is expanded by the shell, not by getenv, so
    // "~/there" is an ordinary relative path.
    for (const char *relative : {"relative", "./here", "~/there"}) {
        mwk_paths_env env = installed("/home/p");
        env.config_home = env.data_home = env.state_home = relative;
        cases.push_back({"installed, relative variables count as unset", env, home_defaults});
    }
    cases.push_back({"HOME unset: the password database's home",
                     installed(""),
                     record(1, DATADIR, "/var/account/.config/kestrix", "/var/account/.local/state/kestrix",
                            "/var/account/.local/share/kestrix", "/var/account/.local/share/kestrix")});
    // The new case, with its copy of the expected record, is complete before push_back runs, so
    // the vector growing cannot invalidate what back() refers to.
    cases.push_back({"a relative HOME counts as unset", installed("somewhere"), cases.back().expected});
    {
        mwk_paths_env env = installed("");
        env.account_home = "";
        cases.push_back({"no home folder known: no folder for the player's files", env,
                         record(1, DATADIR, "", "", "", "")});
        // The case above holds its own copy of env, so it can be changed further here. The root
        // folder is the edge of the slash rule: "/" gives "/kestrix", without a doubled slash.
        env.config_home = "/";
        env.data_home = "/d";
        env.state_home = "/s";
        cases.push_back({"no home folder, the variables set", env,
                         record(1, DATADIR, "/kestrix", "/s/kestrix", "/d/kestrix", "/d/kestrix")});
    }
    for (const plan_case &c : cases) {
        SCOPED_TRACE(c.what);
        const mwk_paths_record got = mwk_paths_plan(c.env);
        EXPECT_EQ(got.installed, c.expected.installed);
        EXPECT_EQ(got.data, c.expected.data);
        EXPECT_EQ(got.settings, c.expected.settings);
        EXPECT_EQ(got.log, c.expected.log);
        EXPECT_EQ(got.scores, c.expected.scores);
        EXPECT_EQ(got.blocks, c.expected.blocks);
    }
}

TEST_F(Paths, EachFileIsAnsweredFromTheFoldersOfTheRun)
{
    struct answer {
        mwk_file file;
        const char *source_tree;
        const char *installed;
    };
    const answer answers[] = {
        {MWK_FILE_DATA, "data", "/usr/share/games/kestrix"},
        {MWK_FILE_SYSTEM, "data/system.dat", "/usr/share/games/kestrix/system.dat"},
        {MWK_FILE_LEVELS, "data/level.dat", "/usr/share/games/kestrix/level.dat"},
        {MWK_FILE_MUSIC, "data/music", "/usr/share/games/kestrix/music"},
        {MWK_FILE_SFX, "data/sfx", "/usr/share/games/kestrix/sfx"},
        {MWK_FILE_SETTINGS, "./user/kestrix.cfg", "/home/p/.config/kestrix/kestrix.cfg"},
        {MWK_FILE_LOG, "./user/kestrix.log", "/home/p/.local/state/kestrix/kestrix.log"},
        {MWK_FILE_HISCORE, "user/hiscore.dat", "/home/p/.local/share/kestrix/hiscore.dat"},
    };
    for (const answer &a : answers) {
        SCOPED_TRACE(a.source_tree);
        // A default record answers as a source tree does, so these paths hold even before any plan
        // is stored. mwk_path reads the global mwk_paths, which is why each half of the loop
        // assigns it first.
        mwk_paths = mwk_paths_record{};
        EXPECT_EQ(mwk_path(a.file), a.source_tree);
        mwk_paths = mwk_paths_plan(installed("/home/p"));
        EXPECT_EQ(mwk_path(a.file), a.installed);
    }

    // A second copy of the game running in the folder logs beside the first.
    mwk_paths = mwk_paths_record{};
    // The first copy's log has the plain name; numbers start with the second.
    EXPECT_EQ(mwk_path_log_of_copy(1), "./user/kestrix.log");
    EXPECT_EQ(mwk_path_log_of_copy(2), "./user/kestrix-2.log");
    mwk_paths = mwk_paths_plan(installed("/home/p"));
    EXPECT_EQ(mwk_path_log_of_copy(9), "/home/p/.local/state/kestrix/kestrix-9.log");

    // The player's own block pictures come before the data folder's.
    mwk_paths = mwk_paths_record{};
    EXPECT_EQ(mwk_path_block_pictures(3), std::vector<std::string>{"data/block3.tga"});
    mwk_paths = mwk_paths_plan(installed("/home/p"));
    // The extra parentheses keep the macro from taking the comma between the two paths as one
    // between its own arguments.
    EXPECT_EQ(mwk_path_block_pictures(8), (std::vector<std::string>{"/home/p/.local/share/kestrix/block8.tga",
                                                                    "/usr/share/games/kestrix/block8.tga"}));

    // Without a home folder the hall of fame is nowhere, and only the data
    // folder has block pictures.
    mwk_paths_env homeless = installed("");
    homeless.account_home = "";
    mwk_paths = mwk_paths_plan(homeless);
    // An empty answer means that there is no such file, rather than a bare "hiscore.dat" in the
    // working directory.
    EXPECT_EQ(mwk_path(MWK_FILE_HISCORE), "");
    EXPECT_EQ(mwk_path_block_pictures(1), std::vector<std::string>{"/usr/share/games/kestrix/block1.tga"});

    // The temporary file of a save is this process's own.
    const std::string pid = std::to_string(getpid());
    // Without a second argument the name ends with the process number; a given number is added
    // after it, here as "-2".
    EXPECT_EQ(mwk_path_temporary("user/hiscore.dat"), "user/hiscore.dat.new-" + pid);
    EXPECT_EQ(mwk_path_temporary("user/hiscore.dat", 2), "user/hiscore.dat.new-" + pid + "-2");
    EXPECT_EQ(mwk_path_damaged("user/hiscore.dat"), "user/hiscore.dat.bad");
}

TEST_F(Paths, TheUserDirectoryNamesTheFilesOfTheEngine)
{
    for (const char *userdir : {"./user", "."}) {
        std::snprintf(mwk_system.userdir, sizeof mwk_system.userdir, "%s", userdir);
        EXPECT_STREQ(mwk_system_filename("kestrix.cfg", 0), (std::string(userdir) + "/kestrix.cfg").c_str());
    }
    // The name built by mwk_system_filename is kept in this global. It is released with free, and
    // the pointer is cleared so that nothing later uses or frees the old memory.
    std::free(mwk_system.filename);
    mwk_system.filename = nullptr;
}

TEST_F(Paths, TheEnvironmentIsReadFromTheProcess)
{
    setenv("HOME", "/home/reader", 1);
    setenv("XDG_CONFIG_HOME", "/c", 1);
    setenv("XDG_DATA_HOME", "", 1);  // set but empty: as if unset
    unsetenv("XDG_STATE_HOME");
    mwk_paths_env env = mwk_paths_environment();
    EXPECT_FALSE(env.source_tree);
    EXPECT_EQ(env.home, "/home/reader");
    EXPECT_EQ(env.config_home, "/c");
    EXPECT_EQ(env.data_home, "");
    EXPECT_EQ(env.state_home, "");
    EXPECT_EQ(env.datadir, mwk_paths_installed_datadir());
    const mwk_paths_record paths = mwk_paths_plan(env);
    // The one variable with a value wins for the settings, while the empty and the unset one both
    // fall back to folders below HOME.
    EXPECT_EQ(paths.settings, "/c/kestrix");
    EXPECT_EQ(paths.scores, "/home/reader/.local/share/kestrix");
    EXPECT_EQ(paths.log, "/home/reader/.local/state/kestrix");

    unsetenv("HOME");
    // The record is a snapshot: the change to HOME shows only after reading the environment again.
    env = mwk_paths_environment();
    EXPECT_EQ(env.home, "");
    const passwd *account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(env.account_home, account->pw_dir);

    // Only a file data/system.dat marks a source tree.
    fs::create_directories("data/system.dat");
    EXPECT_FALSE(mwk_paths_environment().source_tree);
    fs::remove("data/system.dat");
    // The file is empty, so its being there is enough and its content is not looked at. The
    // temporary stream closes it at the end of the statement.
    std::ofstream("data/system.dat") << "";
    EXPECT_TRUE(mwk_paths_environment().source_tree);
}

TEST_F(Paths, InstalledFoldersAreMadeWithTheirParentsForThePlayerAlone)
{
    fs::create_directories(at("home"));
    // Set outright, so the check below that an existing folder keeps its mode starts from a known
    // value, and one that differs from the 0700 of new folders.
    fs::permissions(at("home"), fs::perms(0755));
    mwk_paths_record paths = mwk_paths_plan(installed(at("home")));
    EXPECT_TRUE(mwk_paths_make_folders(paths).empty());
    for (const char *folder : {".config", ".config/kestrix", ".local", ".local/state", ".local/state/kestrix",
                               ".local/share", ".local/share/kestrix"}) {
        SCOPED_TRACE(folder);
        // The umask of 022 takes nothing from 0700 but would leave 0755 of 0777, so this holds
        // only if the folders, parents included, are made for the owner alone.
        EXPECT_EQ(mode_of(at("home/") + folder), 0700u);
    }
    EXPECT_EQ(mode_of(at("home")), 0755u) << "an existing folder keeps its permissions";
    EXPECT_EQ(paths.settings, at("home/.config/kestrix"));
    EXPECT_EQ(paths.log, at("home/.local/state/kestrix"));

    // Made already: nothing to do, nothing to report.
    EXPECT_TRUE(mwk_paths_make_folders(paths).empty());
}

TEST_F(Paths, AFolderThatCannotBeMadeGivesWayToTheWorkingDirectory)
{
    // A file where a folder should be: no one can make the folder, not even root.
    std::ofstream(at("taken")) << "a file";
    mwk_paths_env env = installed(at("home"));
    // All three variables are set, so the home folder plays no part. The failure is tried directly
    // below the file and, for the log, one level deeper.
    env.config_home = at("taken");
    env.state_home = at("taken/state");
    env.data_home = at("taken");
    // Not const: mwk_paths_make_folders changes the record in place where it has to fall back.
    mwk_paths_record paths = mwk_paths_plan(env);
    const std::vector<mwk_paths_unmade> unmade = mwk_paths_make_folders(paths);
    // An assertion that stops the test, because the entries are indexed next. Scores and block
    // pictures share a folder and give one entry, hence three and not four.
    ASSERT_EQ(unmade.size(), 3u);
    EXPECT_EQ(unmade[0].file, MWK_FILE_SETTINGS);
    EXPECT_EQ(unmade[0].folder, at("taken/kestrix"));
    EXPECT_EQ(unmade[1].file, MWK_FILE_LOG);
    EXPECT_EQ(unmade[1].folder, at("taken/state/kestrix"));
    EXPECT_EQ(unmade[2].file, MWK_FILE_HISCORE);
    EXPECT_EQ(paths.settings, ".");
    EXPECT_EQ(paths.log, ".");
    EXPECT_EQ(paths.scores, at("taken/kestrix")) << "the hall of fame keeps its place";

    log_capture log;
    mwk_paths_log_unmade(unmade);
    EXPECT_EQ(log.text(), "0: Unable to create the folder " + at("taken/kestrix") +
                              ", kestrix.cfg goes to the working directory\n"
                              "0: Unable to create the folder " + at("taken/state/kestrix") +
                              ", kestrix.log goes to the working directory\n"
                              "0: Unable to create the folder " + at("taken/kestrix") +
                              ", the highscore list will not be saved\n");
}

TEST_F(Paths, WithoutAHomeFolderThePlayersFilesGoToTheWorkingDirectory)
{
    mwk_paths_env env = installed("");
    env.account_home = "";
    mwk_paths_record paths = mwk_paths_plan(env);
    const std::vector<mwk_paths_unmade> unmade = mwk_paths_make_folders(paths);
    // The planned folders are empty strings here, yet each still counts as unmade.
    ASSERT_EQ(unmade.size(), 3u);
    EXPECT_EQ(paths.settings, ".");
    EXPECT_EQ(paths.log, ".");
    // The scores get no fallback: the path stays empty, so mwk_path gives no highscore file
    // either.
    EXPECT_EQ(paths.scores, "");
    log_capture log;
    // With no folder to name, the message speaks of the folder of kestrix.cfg and gives the reason
    // in brackets.
    mwk_paths_log_unmade({unmade[0]});
    EXPECT_EQ(log.text(), "0: Unable to create the folder of kestrix.cfg (no home folder is known), "
                          "kestrix.cfg goes to the working directory\n");
}

TEST_F(Paths, FromASourceTreeUserIsMadeOrTheWorkingDirectoryServes)
{
    fs::create_directories("data");
    std::ofstream("data/system.dat") << "";
    // Whatever the XDG variables say, a source tree keeps to its own folders.
    setenv("XDG_CONFIG_HOME", at("xdg").c_str(), 1);
    // The whole chain in one call: the process environment is read, the plan made, the folders
    // created, and the outcome left in mwk_paths and mwk_system.userdir.
    EXPECT_TRUE(mwk_paths_setup().empty());
    EXPECT_STREQ(mwk_system.userdir, "./user");
    // What 0777 leaves under the umask of 022: the folder of a source tree is not kept to the
    // player alone, unlike the 0700 of an installed run.
    EXPECT_EQ(mode_of("user"), 0755u);
    EXPECT_FALSE(fs::exists(at("xdg")));
    EXPECT_EQ(mwk_path(MWK_FILE_SETTINGS), "./user/kestrix.cfg");

    // fs::remove deletes a folder only when it is empty, so this also relies on the set-up having
    // put nothing in it. The name is then free for a file that blocks the folder.
    fs::remove("user");
    std::ofstream("user") << "a file";
    const std::vector<mwk_paths_unmade> unmade = mwk_paths_setup();
    // Settings, log and scores all live in the one folder "user", but each is reported by itself.
    EXPECT_EQ(unmade.size(), 3u);
    EXPECT_STREQ(mwk_system.userdir, ".");
    EXPECT_EQ(mwk_path(MWK_FILE_SETTINGS), "./kestrix.cfg");
    EXPECT_EQ(mwk_path(MWK_FILE_LOG), "./kestrix.log");
    EXPECT_EQ(mwk_path(MWK_FILE_HISCORE), "user/hiscore.dat") << "the hall of fame does not follow";
}

TEST_F(Paths, InstalledTheSetUpMakesTheXdgFoldersOfTheHomeItIsGiven)
{
    // The scratch folder has no data/system.dat, so this run counts as installed. The home does
    // not exist yet and is made along with the folders below it.
    setenv("HOME", at("home").c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    // Together with the unset variable above and the relative one below, this covers three ways
    // for a variable not to count; each must lead to the default below HOME.
    setenv("XDG_DATA_HOME", "", 1);
    setenv("XDG_STATE_HOME", "not/absolute", 1);
    EXPECT_TRUE(mwk_paths_setup().empty());
    EXPECT_EQ(mwk_paths.installed, 1);
    // The environment comes from the process here, so the data folder is the built-in one and not
    // DATADIR.
    EXPECT_EQ(mwk_path(MWK_FILE_SYSTEM), std::string(mwk_paths_installed_datadir()) + "/system.dat");
    EXPECT_EQ(mwk_path(MWK_FILE_SETTINGS), at("home/.config/kestrix/kestrix.cfg"));
    EXPECT_STREQ(mwk_system.userdir, at("home/.config/kestrix").c_str());
    for (const char *folder : {".config/kestrix", ".local/share/kestrix", ".local/state/kestrix"})
        EXPECT_TRUE(fs::is_directory(at("home/") + folder)) << folder;
    EXPECT_FALSE(fs::exists(at("not"))) << "nothing relative to the working directory";
    // The folder "user" belongs to a source tree; an installed run must not leave one in the
    // working directory.
    EXPECT_FALSE(fs::exists(at("user")));
}

}  // namespace
