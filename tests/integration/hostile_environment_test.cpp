// The real game in damaged surroundings: a user folder it cannot write, a
// file where that folder should be, sound cues missing or empty, a settings
// file that is empty or megabytes of junk and no HOME (saves_test.cpp has the
// full disk). Each run goes to the main menu and out through the exit
// question; it must end with status 0, say what went wrong in its log and
// leave every file the player had as it was.
#include <gtest/gtest.h>

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "integration/hiscore_tables.h"
#include "support/harness.h"
#include "support/session.h"

namespace fs = std::filesystem;

namespace {

// A window of 640 x 480 from the command line, for runs whose settings file
// holds no usable values.
const std::vector<std::string> WINDOW_ARGS = {"-width=640", "-height=480", "-fullscreen=0", "-depth=32"};

// The keys of the settings file every clean exit writes.
const char *const KEYS[] = {"Depth", "Width", "Height", "Fullscreen", "Detail", "BlockSymbols", "Music", "Sfx",
                            "AggressiveTask", "ResourceFlushing", "Statistics", "Up", "Down", "Left",
                            "Right", "RotLeft", "RotRight", "Ok", "Cancel", "CamLeft", "CamRight"};

bool has_every_key(const std::string &config)
{
    for (const char *key : KEYS)
        if (kx::config_value(config, key).empty())
            return false;
    return true;
}

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// Lines of levels 1 and 2: a message box and a fatal end.
std::vector<std::string> error_lines(const std::string &log)
{
    std::vector<std::string> errors;
    for (const std::string &line : kx::lines_of(log))
        if (line.rfind("1: ", 0) == 0 || line.rfind("2: ", 0) == 0)
            errors.push_back(line);
    return errors;
}

// A game with the built data in place, a display of its own and a hall
// of fame of the player's.
struct environment {
    kx::game_session game;
    kx::sandbox &box;
    explicit environment(const std::string &name) : game(name), box(game.box)
    {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        kx::write_table(box.path("user/hiscore.dat"), 424242);
    }
};

#define REQUIRE_ENVIRONMENT(e) ASSERT_EQ(kx::best_score_in((e).box.path("user/hiscore.dat")), 424242u)

using HostileEnvironment = kx::game_test;

// Root may write into any folder, so a read-only user folder is a read-only
// mount of it, made in a mount namespace of the game's own; anyone else gets
// a folder without write permission.
bool make_user_folder_read_only(kx::sandbox &box)
{
    if (geteuid() != 0) {
        fs::permissions(box.path("user"), fs::perms::owner_read | fs::perms::owner_exec);
        return true;
    }
    if (std::system("unshare --mount --propagation private true 2>/dev/null") != 0)
        return false;
    const std::string wrapper = box.path("read-only-user.sh");
    kx::write_file(wrapper, "#!/bin/sh\n"
                            "exec /usr/bin/unshare --mount --propagation private /bin/sh -c "
                            "'/bin/mount --bind -o ro user user && exec \"$0\" \"$@\"' " +
                                box.game + " \"$@\"\n");
    fs::permissions(wrapper, fs::perms::owner_all);
    box.game = wrapper;
    return true;
}

TEST_F(HostileEnvironment, AReadOnlyUserFolderIsReadAndLeftAsItWas)
{
    environment e("hostile-read-only-user");
    REQUIRE_ENVIRONMENT(e);
    e.box.write_config(kx::WINDOWED_CONFIG);
    const std::string config = e.box.config();
    const std::string table = kx::read_file(e.box.path("user/hiscore.dat"));
    if (!make_user_folder_read_only(e.box))
        GTEST_SKIP() << "no mount namespace for a read-only folder here";

    const kx::run_result r = e.game.run_and_quit("");
    fs::permissions(e.box.path("user"), fs::perms::owner_all);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(e.box.config(), config);
    EXPECT_EQ(kx::read_file(e.box.path("user/hiscore.dat")), table);
    EXPECT_FALSE(kx::file_exists(e.box.path("user/kestrix.log")));
    const std::string log = kx::read_file(e.box.path("kestrix.log"));
    for (const char *line : {"0: Unable to write ./user/kestrix.log, kestrix.log goes to the working directory\n",
                             "0: Highscore list read\n",
                             "0: Unable to save settings to ./user/kestrix.cfg: it is read-only\n",
                             "0: Highscore list not saved to user/hiscore.dat: it is read-only\n"
                             "1: Unable to save highscores\n",
                             "0: Logging facilities deinitializing, have a happy day!\n"})
        EXPECT_TRUE(contains(log, line)) << line << "in\n" << log;
}

TEST_F(HostileEnvironment, AFileWhereTheUserFolderShouldBeStaysAsItWas)
{
    environment e("hostile-user-is-a-file");
    REQUIRE_ENVIRONMENT(e);
    fs::remove_all(e.box.path("user"));
    kx::write_file(e.box.path("user"), "the player's notes");
    kx::write_file(e.box.path("kestrix.cfg"), kx::WINDOWED_CONFIG);

    const kx::run_result r = e.game.run_and_quit("");
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(kx::read_file(e.box.path("user")), "the player's notes");
    EXPECT_TRUE(has_every_key(kx::read_file(e.box.path("kestrix.cfg"))));
    const std::string log = kx::read_file(e.box.path("kestrix.log"));
    for (const char *line :
         {"0: Unable to create the folder ./user, kestrix.cfg goes to the working directory\n",
          "0: Unable to create the folder ./user, kestrix.log goes to the working directory\n",
          "0: Unable to create the folder user, the highscore list will not be saved\n",
          "1: Unable to save highscores\n", "0: Settings saved\n"})
        EXPECT_TRUE(contains(log, line)) << line << "in\n" << log;
}

// The sound manager gives nothing for a cue it cannot load and logs nothing
// about it; the game plays on in silence where the cue would sound.
TEST_F(HostileEnvironment, MissingAndEmptySoundCuesPlayNothing)
{
    environment e("hostile-sound-cues");
    REQUIRE_ENVIRONMENT(e);
    // The data folder as files of their own, so that some can go.
    fs::remove(e.box.path("data"));
    for (const auto &entry : fs::recursive_directory_iterator(kx::built_data_dir())) {
        const fs::path relative = fs::relative(entry.path(), kx::built_data_dir());
        if (entry.is_directory())
            fs::create_directories(e.box.path("data/" + relative.string()));
        else
            fs::create_symlink(entry.path(), e.box.path("data/" + relative.string()));
    }
    fs::remove(e.box.path("data/music/menu.MP3"));
    fs::remove(e.box.path("data/sfx/select.WAV"));
    kx::write_file(e.box.path("data/sfx/select.WAV"), "");
    fs::remove(e.box.path("data/sfx/rotate.WAV"));
    // A sound card that plays into a file, so the cues are really loaded.
    kx::write_file(e.box.path(".asoundrc"), "pcm.!default { type file; slave.pcm \"null\"; file \"" +
                                                e.box.path("sound.raw") + "\"; format \"raw\" }\n");

    const kx::run_result r = e.game.run_and_quit();
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const std::string log = e.box.log();
    EXPECT_FALSE(contains(log, "Unable to initialize sound")) << log;
    EXPECT_GT(fs::file_size(e.box.path("sound.raw")), 0u) << "the game had a sound card";
    EXPECT_EQ(error_lines(log), std::vector<std::string>{}) << log;
    EXPECT_TRUE(contains(log, "0: Settings saved\n")) << log;
    EXPECT_EQ(fs::file_size(e.box.path("data/sfx/select.WAV")), 0u);
}

// Runs the game over a settings file of the given bytes and checks that it
// starts from the defaults and leaves a whole file.
kx::run_result run_over_settings(environment &e, const std::string &bytes)
{
    kx::write_file(e.box.path("user/kestrix.cfg"), bytes);
    const kx::run_result r = e.game.run_and_quit("", WINDOW_ARGS);
    const std::string config = e.box.config();
    EXPECT_TRUE(has_every_key(config)) << config.substr(0, 400);
    EXPECT_EQ(kx::config_value(config, "Width"), "640");
    EXPECT_EQ(kx::config_value(config, "Music"), "255") << "the default";
    EXPECT_EQ(error_lines(e.box.log()), std::vector<std::string>{}) << e.box.log();
    return r;
}

TEST_F(HostileEnvironment, AnEmptySettingsFileGivesTheDefaults)
{
    environment e("hostile-empty-settings");
    REQUIRE_ENVIRONMENT(e);
    const kx::run_result r = run_over_settings(e, "");
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(contains(e.box.log(), "0: Settings loaded\n"));
}

// Ten megabytes of random bytes, among them the sequence on which Allegro's
// own reader of settings never returns: the file is moved aside whole.
TEST_F(HostileEnvironment, TenMegabytesOfJunkAreMovedAsideAndTheDefaultsUsed)
{
    environment e("hostile-junk-settings");
    REQUIRE_ENVIRONMENT(e);
    std::mt19937 random(12);
    std::string junk(10 << 20, '\0');
    for (char &c : junk)
        c = static_cast<char>(random());
    junk.replace(100, 6, "\xfd\x90\xa4\x97\xa9\x81");

    const kx::run_result r = run_over_settings(e, junk);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(kx::read_file(e.box.path("user/kestrix.cfg.bad")) == junk);
    EXPECT_TRUE(contains(e.box.log(), "0: ./user/kestrix.cfg is larger than 1 MiB, moved to "
                                      "./user/kestrix.cfg.bad; the default settings are used\n"))
        << e.box.log();
}

TEST_F(HostileEnvironment, WithoutHomeTheGameRunsAndSaves)
{
    environment e("hostile-no-home");
    REQUIRE_ENVIRONMENT(e);
    e.box.env["HOME"] = "\x01";
    const kx::run_result r = e.game.run_and_quit();
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const std::string log = e.box.log();
    EXPECT_EQ(error_lines(log), std::vector<std::string>{}) << log;
    for (const char *line : {"0: Highscore list saved\n", "0: Settings saved\n"})
        EXPECT_TRUE(contains(log, line)) << line << "in\n" << log;
    EXPECT_EQ(kx::best_score_in(e.box.path("user/hiscore.dat")), 424242u);
}

}  // namespace
