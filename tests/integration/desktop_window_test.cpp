// The real game as a desktop program: no more frames than logic steps and
// never one twice, few frames while switched away, and a window the desktop
// can size, that the game follows at once, that opens inside the screen and
// that Alt+Enter and F11 switch to full screen and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "support/harness.h"
#include "support/screens.h"
#include "support/session.h"

namespace {

using kx::image;
using kx::view_x;
using kx::view_y;

std::string windowed(int width, int height, const std::string &more = "")
{
    return "[Video]\nWidth = " + std::to_string(width) + "\nHeight = " + std::to_string(height) +
           "\nFullscreen = 0\nDepth = 32\n" + more;
}

// The frame rate of the title, or -1 when it shows none.
int title_fps(const std::string &window)
{
    std::smatch m;
    const std::string title = kx::window_title(window);
    static const std::regex fps("- FPS: ([0-9]+)");
    return std::regex_search(title, m, fps) ? std::stoi(m[1].str()) : -1;
}

struct geometry {
    int x = -1, y = -1, width = -1, height = -1;
};

geometry window_geometry(const std::string &window)
{
    const std::string shell = kx::shell_output("xdotool getwindowgeometry --shell " + window + " 2>/dev/null");
    geometry g;
    std::smatch m;
    for (auto [key, field] : {std::pair{"X", &g.x}, {"Y", &g.y}, {"WIDTH", &g.width}, {"HEIGHT", &g.height}})
        if (std::regex_search(shell, m, std::regex(std::string("(^|\n)") + key + "=(-?[0-9]+)")))
            *field = std::stoi(m[2].str());
    return g;
}

// The game's window that shows the picture: the largest of its name (Allegro
// keeps a small one of its own that it never shows).
std::string shown_window()
{
    std::string best;
    long best_area = -1;
    for (const std::string &id : kx::game_windows()) {
        const geometry g = window_geometry(id);
        if (static_cast<long>(g.width) * g.height > best_area) {
            best_area = static_cast<long>(g.width) * g.height;
            best = id;
        }
    }
    return best;
}

// The game started, and its shown window.
std::string start_shown(kx::game_session &game, const std::string &config)
{
    game.start(config);
    return shown_window();
}

// Waits until the window has that size; the last size seen.
geometry wait_for_size(const std::string &window, int width, int height, double timeout_seconds = 10.0)
{
    geometry g;
    for (double waited = 0.0; waited < timeout_seconds; waited += 0.1) {
        g = window_geometry(window);
        if (g.width == width && g.height == height)
            break;
        kx::wait_seconds(0.1);
    }
    return g;
}

// Waits until the title's frame rate satisfies `holds`; the last rate read.
template <typename Holds>
int wait_for_fps(const std::string &window, Holds holds, double timeout_seconds)
{
    int fps = -1;
    for (double waited = 0.0; waited < timeout_seconds; waited += 0.25) {
        fps = title_fps(window);
        if (holds(fps))
            break;
        kx::wait_seconds(0.25);
    }
    return fps;
}

// The main menu at rest on START in a view of that size: the highlight band
// and the patterned background reach both edges of the window.
void expect_main_menu_fills(const image &img, int width, int height)
{
    ASSERT_EQ(img.width, width);
    ASSERT_EQ(img.height, height);
    EXPECT_EQ(kx::screen_kind(img), "main menu");
    // Against the pixel two tiles of the pattern below (80 units: the same
    // square of the checker, a little darker). The band's blue pulses,
    // opposite at the two ends: at the dim end it adds at least 0.05 of
    // blue over red, about 11 levels against that pixel.
    const int band = view_y(img, 20);
    for (int x : {1, img.width - 2}) {
        const kx::rgb on = img.at(x, band), off = img.at(x, view_y(img, -60));
        EXPECT_GT(on.b - on.r, off.b - off.r + 5) << "the band short of the edge at x " << x;
        EXPECT_GT(std::max({off.r, off.g, off.b}), 20) << "no background at the edge at x " << x;
    }
}

// The front face of the cube at rest is square: the extent of what is not
// the clear colour along the row and the column through the view's middle
// (below the bar and above the panels).
void expect_square_face(const image &img)
{
    const kx::rgb bg = kx::PLAY_CLEAR;
    const auto cube = [&](int x, int y) { return !kx::near(img.at(x, y), bg.r, bg.g, bg.b, 6); };
    const int cx = img.width / 2, cy = view_y(img, -5);
    int left = cx, right = cx, top = cy, bottom = cy;
    while (left > 0 && cube(left - 1, cy))
        --left;
    while (right < img.width - 1 && cube(right + 1, cy))
        ++right;
    while (top > view_y(img, 189) && cube(cx, top - 1))
        --top;
    while (bottom < img.height - 1 && cube(cx, bottom + 1))
        ++bottom;
    const double w = right - left + 1, h = bottom - top + 1;
    ASSERT_GT(h, img.height / 3) << "no cube in the middle of the view";
    EXPECT_NEAR(w / h, 1.0, 0.02) << "front face " << w << " x " << h << " in " << img.width << " x " << img.height;
}

// From the main menu at rest on START: level 1 on EASY, in play with its
// cube at rest.
image into_level_play(kx::game_session &game)
{
    game.choose_row("space", "new game", -180);  // START: the new-game menu on CANCEL
    game.walk("new game", "Up", {-130, -80, -30});
    game.choose("space", "level start");  // EASY
    return game.choose("space", "level play");
}

kx::run_result end_cleanly(kx::game_session &game)
{
    EXPECT_TRUE(game.box.send_signal(SIGTERM));
    return game.finish(30.0);
}

using FramePace = kx::game_test;
using DesktopWindow = kx::game_test;

TEST_F(FramePace, TheTitleShowsAtMostSixtyAndEveryFrameShowsAStepOfItsOwn)
{
    kx::game_session game("pace");
    const std::string win = start_shown(game, windowed(640, 480, "[System]\nStatistics = 1\n"));
    std::system("xdotool mousemove 5 5");
    // The intro, the title and the main menu, read every quarter second.
    int highest = 0;
    for (int i = 0; i < 8; ++i) {
        highest = std::max(highest, title_fps(win));
        kx::wait_seconds(0.25);
    }
    game.to_main_menu();
    for (int i = 0; i < 8; ++i) {
        highest = std::max(highest, title_fps(win));
        kx::wait_seconds(0.25);
    }
    EXPECT_GT(highest, 0);
    EXPECT_LE(highest, 60) << "more frames than the 60 Hz timer's steps";

    const kx::run_result r = end_cleanly(game);
    EXPECT_EQ(r.status, 0) << r.err;
    std::smatch m;
    const std::string log = game.box.log();
    ASSERT_TRUE(std::regex_search(log, m,
                                  std::regex("Frames drawn: ([0-9]+) for ([0-9]+) logic steps \\(([0-9]+) drawn "
                                             "twice, ([0-9]+) steps not drawn, ([0-9]+) to draw\\)")))
        << log;
    const long frames = std::stol(m[1]), steps = std::stol(m[2]), twice = std::stol(m[3]),
               undrawn = std::stol(m[4]), pending = std::stol(m[5]);
    EXPECT_EQ(twice, 0) << "a frame showed no step of its own";
    EXPECT_EQ(frames - twice + undrawn + pending, steps) << "every step is drawn or held back by the frame skip";
    EXPECT_GT(frames, steps / 2) << frames << " frames for " << steps << " steps";
}

// Unmapped the game draws nothing, and behind another client's window that
// holds the focus at most 10 frames a second (the title says so); back in
// front, the full rate.
TEST_F(FramePace, SwitchedAwayAtMostTenFramesASecond)
{
    kx::game_session game("pace-away");
    const std::string win = start_shown(game, windowed(640, 480));
    std::system("xdotool mousemove 5 5");
    // The options, where the game may stand without a key for as long as
    // the measures take: on the main menu the demo would start after 30 s.
    game.to_main_menu();
    game.walk("main menu", "Down", {-30, -80});
    game.choose_row("space", "options", -180);
    const auto full_rate = [](int fps) { return fps > 30; };
    const auto background_rate = [](int fps) { return fps >= 0 && fps <= 10; };
    const auto none = [](int fps) { return fps == 0; };
    ASSERT_TRUE(full_rate(wait_for_fps(win, full_rate, 20.0)));

    kx::shell_output("xdotool windowunmap --sync " + win);
    // The second the title shows next may have begun before the unmapping.
    kx::wait_seconds(2.2);
    EXPECT_TRUE(none(title_fps(win))) << title_fps(win);
    kx::shell_output("xdotool windowmap --sync " + win);
    EXPECT_TRUE(full_rate(wait_for_fps(win, full_rate, 20.0)));

    const pid_t other = fork();
    if (other == 0) {
        execlp("xlogo", "xlogo", "-geometry", "100x100+800+600", static_cast<char *>(nullptr));
        _exit(127);
    }
    std::string logo;
    for (double waited = 0.0; waited < 20.0 && logo.empty(); waited += 0.1) {
        kx::wait_seconds(0.1);
        logo = kx::shell_output("xdotool search --class '^XLogo$' 2>/dev/null | head -n 1");
    }
    ASSERT_FALSE(logo.empty()) << "xlogo showed no window";
    kx::shell_output("xdotool mousemove 850 650 windowfocus --sync " + logo);
    kx::wait_seconds(2.2);
    EXPECT_TRUE(background_rate(title_fps(win))) << title_fps(win);
    kill(other, SIGTERM);
    waitpid(other, nullptr, 0);
    std::system("xdotool mousemove 5 5");
    game.choose_row("Up", "options", -130);  // focuses the game again
    EXPECT_TRUE(full_rate(wait_for_fps(win, full_rate, 20.0)));

    const kx::run_result r = end_cleanly(game);
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(DesktopWindow, SizedByTheDesktopTheGameFollowsAndSavesTheLastSize)
{
    kx::game_session game("resized", "1920x1080x24");
    const std::string win = start_shown(game, windowed(640, 480));
    const std::string hints = kx::shell_output("xprop -id " + win + " WM_NORMAL_HINTS");
    EXPECT_NE(hints.find("minimum size: 320 by 240"), std::string::npos) << hints;
    EXPECT_EQ(hints.find("maximum size"), std::string::npos) << "a fixed size: " << hints;

    std::system("xdotool mousemove 5 5");
    game.to_main_menu();
    for (auto [w, h] : {std::pair{1000, 700}, {1600, 900}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        kx::shell_output("xdotool windowsize " + win + " " + std::to_string(w) + " " + std::to_string(h));
        ASSERT_EQ(wait_for_size(win, w, h).width, w) << size;
        // Away from START and back once the size has come: the main menu
        // starts the demo after 30 s without a key, and a slow machine may
        // take a good part of that to show a new size.
        game.choose_row("Down", "main menu", -30);
        game.press("Up");
        const image img = game.wait_for("main menu at " + size, [&](const image &i) {
            return i.width == w && i.height == h && kx::screen_kind(i) == "main menu" && kx::band_on(i, 20) &&
                   !kx::band_on(i, -30);
        }, 20.0);
        expect_main_menu_fills(img, w, h);
    }
    // The game goes on in the new size: level 1 with its cube.
    const image play = into_level_play(game);
    EXPECT_EQ(play.width, 1600);
    EXPECT_EQ(kx::screen_kind(play), "level play");
    expect_square_face(play);

    const kx::run_result r = end_cleanly(game);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kx::config_value(game.box.config(), "Width"), "1600");
    EXPECT_EQ(kx::config_value(game.box.config(), "Height"), "900");
}

// Without a window manager nothing frames the window or takes room: the
// screen is the work area.
TEST_F(DesktopWindow, AWindowLargerThanTheScreenOpensInsideIt)
{
    kx::game_session game("larger-than-screen", "1280x720x24");
    kx::sandbox &box = game.box;
    const std::string win = start_shown(game, windowed(1920, 1080));
    const geometry g = window_geometry(win);
    EXPECT_EQ(g.width, 1280);
    EXPECT_EQ(g.height, 720);
    EXPECT_GE(g.x, 0);
    EXPECT_GE(g.y, 0);
    EXPECT_NE(box.log().find("0: Window 1920 x 1080 does not fit the desktop's work area 1280 x 720, opening "
                             "1280 x 720\n"),
              std::string::npos)
        << box.log();
    const kx::run_result r = end_cleanly(game);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kx::config_value(box.config(), "Width"), "1280");
}

TEST_F(DesktopWindow, AltEnterAndF11SwitchToFullScreenAndBackInLevelPlay)
{
    kx::game_session game("full-screen-switch", "1280x720x24");
    kx::sandbox &box = game.box;
    const std::string win = start_shown(game, windowed(640, 480));
    std::system("xdotool mousemove 5 5");
    game.to_main_menu();
    into_level_play(game);

    struct step {
        const char *keys;
        int width, height;
    };
    for (const step &s : {step{"alt+Return", 1280, 720}, step{"alt+Return", 640, 480}, step{"F11", 1280, 720},
                          step{"F11", 640, 480}}) {
        const std::string name = std::string(s.keys) + "-" + std::to_string(s.width);
        game.press(s.keys);
        const geometry g = wait_for_size(win, s.width, s.height);
        ASSERT_EQ(g.width, s.width) << name;
        ASSERT_EQ(g.height, s.height) << name;
        EXPECT_EQ(g.x, 0) << name;
        EXPECT_EQ(g.y, 0) << name;
        // Still the level, its cube at rest in the picture of the new size.
        const image img = game.wait_for("level play after " + name, [&](const image &i) {
            return i.width == s.width && kx::screen_kind(i) == "level play";
        }, 20.0);
        expect_square_face(img);
    }

    // Held until the server repeats it (this test's server repeats no keys
    // until told to), F11 switches once.
    ASSERT_EQ(std::system("xset r on"), 0);
    kx::shell_output("xdotool windowfocus --sync " + win + " keydown F11");
    const int switched = wait_for_size(win, 1280, 720).width;
    int smallest = switched;
    // The repeats begin 660 ms after the press, 25 a second.
    for (int i = 0; i < 20; ++i) {
        kx::wait_seconds(0.1);
        smallest = std::min(smallest, window_geometry(win).width);
    }
    kx::shell_output("xdotool keyup F11");
    std::system("xset r off");
    EXPECT_EQ(switched, 1280) << "F11 held";
    EXPECT_EQ(smallest, 1280) << "the repeats of a held F11 switched back";

    const kx::run_result r = end_cleanly(game);
    EXPECT_EQ(r.status, 0) << r.err;
    // Full screen for this run only: the next start opens as configured.
    EXPECT_EQ(kx::config_value(box.config(), "Fullscreen"), "0");
    EXPECT_EQ(kx::config_value(box.config(), "Width"), "640");
}

}  // namespace
