// Ending the game from outside: the window's close button (the message a
// window manager sends), SIGTERM and SIGINT, in the menus, in level play and
// inside a fade to white. Each must end through the normal shutdown: status 0,
// the settings and the hall of fame written, the log closed with its last
// lines. A game killed outright still leaves the log of its start.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "support/harness.h"

namespace {

using kx::keys;
using kx::SLIDE;

enum class ender { close_button, sigterm, sigint };

const char *name_of(ender e)
{
    switch (e) {
    case ender::close_button: return "close button";
    case ender::sigterm: return "SIGTERM";
    case ender::sigint: return "SIGINT";
    }
    return "";
}

bool send(const kx::sandbox &box, ender e)
{
    switch (e) {
    case ender::close_button: return kx::request_close();
    case ender::sigterm: return box.send_signal(SIGTERM);
    case ender::sigint: return box.send_signal(SIGINT);
    }
    return false;
}

const char *const KEYS[] = {"Depth", "Width", "Height", "Fullscreen", "Detail", "BlockSymbols", "Music", "Sfx",
                            "AggressiveTask", "ResourceFlushing", "Statistics", "Up", "Down", "Left",
                            "Right", "RotLeft", "RotRight", "Ok", "Cancel", "CamLeft", "CamRight"};

// The signs of the normal shutdown in a finished run.
void expect_clean_end(const kx::sandbox &box, const kx::run_result &r)
{
    ASSERT_FALSE(r.timed_out) << "the game was still running";
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string cfg = box.config();
    for (const char *key : KEYS)
        EXPECT_NE(kx::config_value(cfg, key), "") << key << "\n" << cfg;
    EXPECT_EQ(kx::config_value(cfg, "Width"), "640");
    EXPECT_TRUE(kx::file_exists(box.path("user/hiscore.dat")));
    const std::string log = box.log();
    EXPECT_NE(log.find("0: Highscore list saved\n"), std::string::npos) << log;
    EXPECT_NE(log.find("0: Settings saved\n"), std::string::npos) << log;
    const std::vector<std::string> lines = kx::lines_of(log);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "0: Subsystem 0 deinitialized successfully");
    EXPECT_EQ(lines.back(), "0: Logging facilities deinitializing, have a happy day!");
}

// The places the game is ended in. Each starts from a game that draws frames.
void at_main_menu(const std::string &win) { kx::skip_to_main_menu(win); }

void in_level_play(const std::string &win)
{
    kx::skip_to_main_menu(win);
    keys(win, {"space"}, SLIDE);                 // START: the new-game menu
    keys(win, {"Up", "Up", "space"}, SLIDE + 1.5);  // NORMAL; the banner while the curtain clears
    keys(win, {"space"}, 1.0);                   // level play
}

// The give-up question answered YES closes a white curtain over 100 logic
// steps (at least 1.7 s); the request comes right after the key.
void inside_a_fade(const std::string &win)
{
    in_level_play(win);
    keys(win, {"Escape"}, 0.5);         // the pause
    keys(win, {"Down", "space"}, 0.3);  // EXIT TO MAIN MENU: the give-up question
    keys(win, {"Down", "space"});       // YES: the fade to white begins
}

struct place {
    const char *name;
    void (*reach)(const std::string &win);
};

const place PLACES[] = {
    {"main menu", at_main_menu},
    {"level play", in_level_play},
    {"fade to white", inside_a_fade},
};

// A sandbox with the built data but a small fixture level set.
bool prepare(kx::sandbox &box)
{
    std::string error;
    const bool ok = box.use_fixture_levels({kx::source_dir() + "/tests/fixtures/sim/swap3.lvl"}, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

void end_in_every_place(ender how)
{
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    for (const place &p : PLACES) {
        SCOPED_TRACE(std::string(name_of(how)) + " in " + p.name);
        kx::sandbox box(std::string("quit-") + name_of(how) + "-" + p.name);
        if (!prepare(box))
            return;
        const std::string win = kx::start_game(box);
        ASSERT_FALSE(win.empty()) << box.log() << kx::read_file(box.path(".stderr"));
        p.reach(win);
        ASSERT_TRUE(box.running());
        ASSERT_TRUE(send(box, how));
        expect_clean_end(box, box.finish(15.0));
    }
}

TEST(EngineQuit, TheCloseButtonEndsTheGameCleanlyFromEveryPlace)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    end_in_every_place(ender::close_button);
}

TEST(EngineQuit, SigtermEndsTheGameCleanlyFromEveryPlace)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    end_in_every_place(ender::sigterm);
}

TEST(EngineQuit, SigintEndsTheGameCleanlyFromEveryPlace)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    end_in_every_place(ender::sigint);
}

// A signal used to hang the game in about four tries out of ten. Ten tries,
// each at another moment of the main menu sliding in and standing still,
// all end within a few seconds.
TEST(EngineQuit, SigtermNeverLeavesTheGameRunning)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    for (int attempt = 0; attempt < 10; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        kx::sandbox box("quit-sigterm-repeated");
        box.use_built_data();
        const std::string win = kx::start_game(box);
        if (win.empty()) {
            const kx::run_result r = box.finish(5.0);
            FAIL() << "no window; status " << r.status << (r.timed_out ? " (killed)" : "") << "\n"
                   << r.out << r.err << "\nlog:\n" << box.log();
        }
        kx::press_key(win, "Escape");
        kx::wait_seconds(0.3);
        kx::press_key(win, "Escape");  // the main menu slides in
        kx::wait_seconds(0.15 * attempt);
        ASSERT_TRUE(box.send_signal(SIGTERM));
        expect_clean_end(box, box.finish(10.0));
    }
}

// Another program's window that takes the keyboard focus away from the game.
class other_window {
public:
    other_window()
    {
        pid_ = fork();
        if (pid_ == 0) {
            execlp("xlogo", "xlogo", static_cast<char *>(nullptr));
            _exit(127);
        }
    }
    ~other_window()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Gives it the focus; false when its window did not show up.
    bool focus()
    {
        for (int i = 0; i < 100; ++i) {
            if (std::system("xdotool search --onlyvisible --class '^xlogo$' windowfocus --sync >/dev/null 2>&1") == 0)
                return true;
            kx::wait_seconds(0.1);
        }
        return false;
    }

private:
    pid_t pid_ = -1;
};

// Losing the focus parks AggressiveTask at 0 until the game gets it back. A
// game ended in the background (a desktop logging out) saves the player's
// own value, not the parked one.
TEST(EngineQuit, AGameEndedInTheBackgroundKeepsThePlayersTaskSetting)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("quit-in-background");
    box.use_built_data();
    const std::string win = kx::start_game(box, std::string(kx::WINDOWED_CONFIG) + "\n[System]\nAggressiveTask = 1\n");
    ASSERT_FALSE(win.empty());
    kx::skip_to_main_menu(win);
    other_window other;
    ASSERT_TRUE(other.focus());
    kx::wait_seconds(0.5);
    ASSERT_TRUE(box.send_signal(SIGTERM));
    expect_clean_end(box, box.finish(15.0));
    EXPECT_EQ(kx::config_value(box.config(), "AggressiveTask"), "1") << box.config();
}

// The X server going away under the game (a desktop session ending, the
// server crashing, an X forwarding dropped): the game is gone within moments,
// with status 1, its settings and hall of fame saved and its log closed. It
// used to hang for ever in Xlib's exit, waiting for a lock of Allegro's.
TEST(EngineQuit, ALostDisplayEndsTheGameWithItsFilesSaved)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    for (const place &p : {PLACES[0], PLACES[1]}) {
        SCOPED_TRACE(std::string("display lost in ") + p.name);
        kx::private_display display;
        ASSERT_TRUE(display.ready());
        kx::sandbox box(std::string("quit-lost-display-") + p.name);
        if (!prepare(box))
            return;
        const std::string win = kx::start_game(box);
        ASSERT_FALSE(win.empty());
        p.reach(win);
        ASSERT_TRUE(box.running());
        display.end();
        const kx::run_result r = box.finish(5.0);
        ASSERT_FALSE(r.timed_out) << "the game was still running 5 s after its display ended";
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(kx::config_value(box.config(), "Width"), "640") << box.config();
        EXPECT_TRUE(kx::file_exists(box.path("user/hiscore.dat")));
        const std::string log = box.log();
        EXPECT_NE(log.find("1: Lost the connection to the display :"), std::string::npos) << log;
        EXPECT_NE(log.find("0: Highscore list saved\n"), std::string::npos) << log;
        EXPECT_NE(log.find("0: Settings saved\n"), std::string::npos) << log;
        const std::vector<std::string> lines = kx::lines_of(log);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "0: Logging facilities deinitializing, have a happy day!");
    }
}

// The log reaches the disk line by line: a game killed without any chance to
// shut down still leaves the lines of its start.
TEST(EngineQuit, AKilledGameLeavesTheLogOfItsStart)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("quit-sigkill");
    box.use_built_data();
    ASSERT_FALSE(kx::start_game(box).empty());
    ASSERT_TRUE(box.send_signal(SIGKILL));
    const kx::run_result r = box.finish(10.0);
    EXPECT_EQ(r.status, 128 + SIGKILL);
    const std::string log = box.log();
    EXPECT_EQ(log.rfind("0: Subsystem 0 initialized successfully\n", 0), 0u) << log;
    EXPECT_NE(log.find("0: Settings applied\n"), std::string::npos) << log;
    EXPECT_NE(log.find("0: Engine initialized and good to go\n"), std::string::npos) << log;
}

}  // namespace
