// Ending the game from outside: the window's close button (the message a
// window manager sends), SIGTERM and SIGINT, in the menus, in level play and
// inside a fade to white. Each must end through the normal shutdown: status 0,
// the settings and the hall of fame written, the log closed with its last
// lines, and a game ended in level play kept to be continued. A game killed outright still leaves the log of its start.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "support/harness.h"
#include "support/session.h"

namespace {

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
void at_main_menu(kx::game_session &game) { game.to_main_menu(); }

void in_level_play(kx::game_session &game)
{
    game.to_main_menu();
    game.choose_row("space", "new game", -180);  // START: the new-game menu
    game.walk("new game", "Up", {-130, -80});
    game.choose("space", "level start");  // NORMAL: the banner once the curtain has cleared
    game.choose("space", "level play");
}

// The give-up question answered YES closes a white curtain over 100 logic
// steps (at least 1.7 s); the request comes right after the key.
void inside_a_fade(kx::game_session &game)
{
    in_level_play(game);
    game.to_give_up_question();
    game.press("space");  // YES: the fade to white begins
}

struct place {
    const char *name;
    void (*reach)(kx::game_session &game);
    // 1: a game in play there is kept to be continued; 0: none is; -1
    // either (the request may come before or after the give-up is taken).
    int kept;
};

const place PLACES[] = {
    {"main menu", at_main_menu, 0},
    {"level play", in_level_play, 1},
    {"fade to white", inside_a_fade, -1},
};

// The game ended in `p` is kept to be continued at the next start, or not.
void expect_kept_as_in(const kx::sandbox &box, const place &p)
{
    if (p.kept < 0)
        return;
    EXPECT_EQ(kx::file_exists(box.path("user/kept-game.txt")), p.kept == 1);
    EXPECT_EQ(box.log().find("0: Game kept to be continued\n") != std::string::npos, p.kept == 1) << box.log();
}

void end_in_every_place(ender how)
{
    for (const place &p : PLACES) {
        SCOPED_TRACE(std::string(name_of(how)) + " in " + p.name);
        // A small fixture level set.
        kx::game_session game(std::string("quit-") + name_of(how) + "-" + p.name);
        game.use_levels({"sim/swap3.lvl"});
        game.start();
        p.reach(game);
        ASSERT_TRUE(game.box.running());
        ASSERT_TRUE(send(game.box, how));
        expect_clean_end(game.box, game.finish(15.0));
        expect_kept_as_in(game.box, p);
    }
}

using EngineQuit = kx::game_test;

TEST_F(EngineQuit, TheCloseButtonEndsTheGameCleanlyFromEveryPlace) { end_in_every_place(ender::close_button); }

TEST_F(EngineQuit, SigtermEndsTheGameCleanlyFromEveryPlace) { end_in_every_place(ender::sigterm); }

TEST_F(EngineQuit, SigintEndsTheGameCleanlyFromEveryPlace) { end_in_every_place(ender::sigint); }

// A signal used to hang the game in about four tries out of ten. Ten tries,
// each at another moment of the main menu sliding in and standing still,
// all end within a few seconds.
TEST_F(EngineQuit, SigtermNeverLeavesTheGameRunning)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        kx::game_session game("quit-sigterm-repeated");
        game.start();
        game.choose("Escape", "title", 20.0);
        game.press("Escape");           // the main menu slides in
        kx::wait_seconds(0.15 * attempt);  // the signal at another moment of it each time
        ASSERT_TRUE(game.box.send_signal(SIGTERM));
        expect_clean_end(game.box, game.finish(10.0));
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
TEST_F(EngineQuit, AGameEndedInTheBackgroundKeepsThePlayersTaskSetting)
{
    kx::game_session game("quit-in-background");
    game.start(std::string(kx::WINDOWED_CONFIG) + "\n[System]\nAggressiveTask = 1\n");
    game.to_main_menu();
    other_window other;
    ASSERT_TRUE(other.focus());
    kx::wait_seconds(0.5);  // the game runs on in the background a while
    ASSERT_TRUE(game.box.send_signal(SIGTERM));
    expect_clean_end(game.box, game.finish(15.0));
    EXPECT_EQ(kx::config_value(game.box.config(), "AggressiveTask"), "1") << game.box.config();
}

// The X server going away under the game (a desktop session ending, the
// server crashing, an X forwarding dropped): the game is gone within moments,
// with status 1, its settings and hall of fame saved and its log closed. It
// used to hang for ever in Xlib's exit, waiting for a lock of Allegro's.
TEST_F(EngineQuit, ALostDisplayEndsTheGameWithItsFilesSaved)
{
    for (const place &p : {PLACES[0], PLACES[1]}) {
        SCOPED_TRACE(std::string("display lost in ") + p.name);
        kx::game_session game(std::string("quit-lost-display-") + p.name);
        kx::sandbox &box = game.box;
        game.use_levels({"sim/swap3.lvl"});
        game.start();
        p.reach(game);
        ASSERT_TRUE(box.running());
        game.end_display();
        const kx::run_result r = game.finish(5.0);  // within 5 s of the display's end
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
        expect_kept_as_in(box, p);
    }
}

// The log reaches the disk line by line: a game killed without any chance to
// shut down still leaves the lines of its start.
TEST_F(EngineQuit, AKilledGameLeavesTheLogOfItsStart)
{
    kx::game_session game("quit-sigkill");
    game.start();
    ASSERT_TRUE(game.box.send_signal(SIGKILL));
    const kx::run_result r = game.finish(10.0);
    EXPECT_EQ(r.status, 128 + SIGKILL);
    const std::string log = game.box.log();
    EXPECT_EQ(log.rfind("0: Subsystem 0 initialized successfully\n", 0), 0u) << log;
    EXPECT_NE(log.find("0: Settings applied\n"), std::string::npos) << log;
    EXPECT_NE(log.find("0: Engine initialized and good to go\n"), std::string::npos) << log;
}

}  // namespace
