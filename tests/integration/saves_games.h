// Real games for the tests of the player's files: copies of the game on
// displays of their own, a game played to the hall of fame's name entry
// with each step asserted, the log waited for, and a small file system of
// the test's own put under a folder of the sandbox.
#pragma once

#include <gtest/gtest.h>

#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/harness.h"

namespace kx {

// One copy of the game: its display (each copy has one, so that keys and
// pictures never go to the other copy), the sandbox that starts it (its
// `work` may be another sandbox's folder) and the window it shows.
struct game_copy {
    game_copy(const private_display &d, sandbox &b, const std::string &log = "kestrix.log")
        : display(d), box(b), log_name(log)
    {
    }
    const private_display &display;
    sandbox &box;
    std::string log_name;  // the copy's log in user/
    std::string win;
    std::string png;

    // The harness's X commands go to the display DISPLAY names.
    void here() const { setenv("DISPLAY", display.name().c_str(), 1); }
    std::string log_path() const { return box.work + "/user/" + log_name; }
    std::string log() const { return read_file(log_path()); }
    // Starts the copy on its display and waits for its first frames.
    bool start(const std::string &config = WINDOWED_CONFIG)
    {
        here();
        box.env["DISPLAY"] = display.name();
        if (!config.empty())
            write_file(box.work + "/user/kestrix.cfg", config);
        win = start_game(box, "");
        png = box.path("view.png");
        return !win.empty();
    }
};

inline size_t occurrences(const std::string &text, const std::string &part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Waits until the file holds `part` at least `times` times; whether it came.
inline bool wait_for_text(const std::string &path, const std::string &part, double timeout_seconds,
                          size_t times = 1)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_seconds);
    while (occurrences(read_file(path), part) < times) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wait_seconds(0.05);
    }
    return true;
}

// The clear colour of the level end's tally around its text.
inline bool shows_tally(const image &img) { return !img.empty() && near(img.at(5, img.height / 3), 76, 25, 25); }

// The grey prompt of a missed quota ("'CANCEL' TO GIVE UP", with the
// replay before it while continues are left) on its line under the tally.
inline bool shows_give_up_prompt(const image &img)
{
    if (!shows_tally(img))
        return false;
    const int ink = count_pixels(img, text_box(img, 0, -160, 200),
                                 [](const rgb &c) { return c.r > 120 && c.g > 120 && c.b > 120; });
    return ink >= 30;
}

// From the intro through the main menu to a game on EASY, its level banner
// shown.
inline void start_an_easy_game(const game_copy &c)
{
    c.here();
    skip_to_main_menu(c.win);
    // A slide takes 1.2 s, and longer only on a busy machine.
    ASSERT_TRUE(band_settles(c.png, 20, MAIN_ROWS, 10.0)) << "the main menu at rest on START";
    keys(c.win, {"space"});
    ASSERT_TRUE(band_settles(c.png, -180, MENU_ROWS, 10.0)) << "the new-game menu at rest on CANCEL";
    keys(c.win, {"Up", "Up", "Up"});
    ASSERT_TRUE(band_settles(c.png, -30, MENU_ROWS, 10.0)) << "EASY highlighted";
    keys(c.win, {"space"});
    const rgb clear = PLAY_CLEAR;
    const image banner = wait_for_view(
        c.png, [&](const image &i) { return near(i.at(5, i.height / 3), clear.r, clear.g, clear.b); }, 15.0);
    ASSERT_TRUE(!banner.empty() && near(banner.at(5, banner.height / 3), clear.r, clear.g, clear.b))
        << "the level banner";
}

// From the banner into level play at rest, the idle clock running.
inline void enter_level_play(const game_copy &c)
{
    c.here();
    keys(c.win, {"space"});
    ASSERT_FALSE(wait_for_idle_clock(c.png, 30.0).empty()) << "level play at rest";
}

// Level 1 of one-match.lvl: one match of three (quota 4 on easy), then the
// idle clock runs out.
inline void play_one_match(const game_copy &c)
{
    c.here();
    keys(c.win, {"space", "Up", "space"});  // pick, up a plane, swap: three blocks go
}

// The tally of the missed quota: the first Cancel completes it at once, the
// second gives up. The game is recorded; its replay is saved at the game's
// end, when the name entry opens (the scores of the fixture levels enter a
// table of low scores).
inline void give_up_at_the_tally(const game_copy &c)
{
    c.here();
    ASSERT_TRUE(shows_tally(wait_for_view(c.png, shows_tally, 60.0))) << "the tally of the level end";
    keys(c.win, {"Escape"});
    ASSERT_TRUE(shows_give_up_prompt(wait_for_view(c.png, shows_give_up_prompt, 15.0)))
        << "the tally complete, its prompt shown";
    keys(c.win, {"Escape"});
    ASSERT_TRUE(wait_for_text(c.log_path(), "0: Replay saved as ", 15.0)) << "the game over\n" << c.log();
}

// Types the name on the keyboard and accepts it with Enter; waits until the
// hall of fame is on the disk.
inline void enter_the_name(const game_copy &c, std::initializer_list<const char *> letters)
{
    c.here();
    const size_t saved = occurrences(c.log(), "0: Highscore list saved\n");
    keys(c.win, letters);
    keys(c.win, {"Return"});
    ASSERT_TRUE(wait_for_text(c.log_path(), "0: Highscore list saved\n", 15.0, saved + 1))
        << "the hall of fame saved when the name was accepted\n" << c.log();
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
