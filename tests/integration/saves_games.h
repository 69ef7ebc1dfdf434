// Real games for the tests of the player's files: a game played to the
// hall of fame's name entry with each step asserted, the log waited for,
// and a small file system of the test's own put under a folder of the
// sandbox.
#pragma once

#include <gtest/gtest.h>

#include <allegro.h>

#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "integration/new_game_steps.h"
#include "support/hall_table.h"
#include "support/harness.h"
#include "support/session.h"

namespace kx {

// Tests of the real game that also read and write its hall of fame with the
// game's own code (Allegro's packed files, which need no display).
class hall_game_test : public game_test {
protected:
    void SetUp() override
    {
        game_test::SetUp();
        if (!IsSkipped()) {
            ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        }
    }
};

// A fixture level (one-match.lvl) and a table of low scores, for a game
// given up at the tally that enters the hall of fame third.
inline void prepare_hall_game(game_session &game)
{
    game.use_levels({"play/one-match.lvl"});
    in_dir(game.box.dir(), write_low_hall_table);
}

// From the banner: level play at rest, the one match of one-match.lvl
// (pick, up a plane, swap: three blocks go, quota 4 on easy), the idle
// clock run out and the tally over.
inline void play_one_match(game_session &game)
{
    game.choose("space", "level play");
    game.type({"space", "Up", "space"});
    game.wait_for_screen("tally", 60.0);
}

// The tally of the missed quota over: Cancel gives up. The game is
// recorded; its replay is saved at the game's end, as the name entry opens
// (the scores of the fixture levels enter a table of low scores).
inline void give_up_at_the_tally(game_session &game, const std::string &log)
{
    game.choose("Escape", "name entry");
    EXPECT_NE(saved_replay(wait_for_log(game, log, "0: Replay saved as ")), "");
}

// Types the name on the keyboard and accepts it with Enter; waits until the
// hall of fame is on the disk.
inline void enter_the_name(game_session &game, const std::string &log, std::initializer_list<const char *> letters)
{
    const size_t saved = occurrences(read_file(log), "0: Highscore list saved\n");
    game.type(letters);
    game.press("Return");
    // One save for the name accepted: nothing else saves the table before
    // the game ends.
    EXPECT_EQ(occurrences(wait_for_log(game, log, "0: Highscore list saved\n", saved + 1), "0: Highscore list saved\n"),
              saved + 1);
}

// A tmpfs of `bytes` mounted on `folder` in a mount namespace of this test
// process's own, which the games it starts share; unmounted at the end.
// Only root with the right to make namespaces may: false otherwise.
class small_file_system {
public:
    small_file_system(const std::string &folder, size_t bytes) : folder_(folder)
    {
        std::filesystem::create_directories(folder);
        const std::string size = "size=" + std::to_string(bytes);
        mounted_ = geteuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
                   mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   mount("kestrix-test", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
    }
    ~small_file_system()
    {
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
    }
    small_file_system(const small_file_system &) = delete;
    small_file_system &operator=(const small_file_system &) = delete;
    bool mounted() const { return mounted_; }
    // Takes every byte that is left, as a full disk has none; whether the
    // file system is full in the end.
    bool fill() const
    {
        const std::string path = folder_ + "/filler";
        std::FILE *f = std::fopen(path.c_str(), "ab");
        if (!f)
            return false;
        static const char block[4096] = {};
        while (std::fwrite(block, 1, sizeof block, f) == sizeof block) {
        }
        std::fclose(f);
        // Byte by byte into the last page, so nothing at all is left.
        std::FILE *g = std::fopen(path.c_str(), "ab");
        if (!g)
            return false;
        std::setvbuf(g, nullptr, _IONBF, 0);
        while (std::fputc(0, g) != EOF) {
        }
        std::fclose(g);
        std::FILE *probe = std::fopen((folder_ + "/probe").c_str(), "wb");
        const bool full = probe && std::fputc(1, probe) != EOF && std::fflush(probe) != 0;
        if (probe)
            std::fclose(probe);
        std::remove((folder_ + "/probe").c_str());
        return full;
    }

private:
    std::string folder_;
    bool mounted_ = false;
};

}  // namespace kx
