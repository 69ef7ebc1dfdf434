// The real game under Xvfb, driven with real key events through its menus
// and a level, each run ending in a clean exit; checked through the files it
// writes and its exit status.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

const char *WINDOWED = "[Video]\nWidth = 640\nHeight = 480\nFullscreen = 0\nDepth = 32\n";

void wait_seconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// A change of menu screen takes 72 logic steps, 1.2 s at 60 steps a second.
// The game runs one step per pass, so slow frames on a busy machine stretch
// it: the tests wait well beyond.
const double SLIDE = 3.0;

// A display of the test's own: key events go to the focused window, and other
// tests running beside this one open windows of their own.
class private_display {
public:
    private_display()
    {
        const char *old = std::getenv("DISPLAY");
        old_ = old ? old : "";
        for (int n = 300 + getpid() % 500; n < 1100 && pid_ <= 0; n += 7) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (kx::file_exists(lock) || kx::file_exists("/tmp/.X11-unix/X" + std::to_string(n)))
                continue;
            name_ = ":" + std::to_string(n);
            pid_ = fork();
            if (pid_ == 0) {
                execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                       static_cast<char *>(nullptr));
                _exit(127);
            }
        }
        setenv("DISPLAY", name_.c_str(), 1);
        for (int i = 0; i < 100; ++i) {
            if (std::system("xdpyinfo >/dev/null 2>&1") == 0) {
                ready_ = true;
                break;
            }
            wait_seconds(0.1);
        }
    }
    ~private_display()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        setenv("DISPLAY", old_.c_str(), 1);
    }
    bool ready() const { return ready_; }

private:
    std::string old_, name_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

bool built_data_present() { return kx::file_exists(kx::source_dir() + "/data/system.dat"); }

std::string window_title(const std::string &win)
{
    std::string title;
    if (FILE *p = popen(("xdotool getwindowname " + win + " 2>/dev/null").c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p))
            title += buf;
        pclose(p);
    }
    return title;
}

// The window title once a second: the program's name and the frame rate.
const std::regex TITLE_WITH_FRAMES("^Zorvane Kestrix II - FPS: [1-9][0-9]*");

// Starts the game and waits until it draws frames (the intro has begun); the
// window, or "" on failure.
std::string start_game(kx::sandbox &box)
{
    box.write_config(WINDOWED);
    box.start({});
    const std::string win = kx::find_game_window();
    for (int i = 0; i < 100 && !win.empty(); ++i) {
        if (std::regex_search(window_title(win), TITLE_WITH_FRAMES))
            return win;
        wait_seconds(0.1);
    }
    return "";
}

// Through the intro and the title to the main menu, at rest.
void skip_to_main_menu(const std::string &win)
{
    kx::press_key(win, "Escape");
    wait_seconds(0.3);
    kx::press_key(win, "Escape");
    wait_seconds(SLIDE);  // the main menu slides in
}

void keys(const std::string &win, std::initializer_list<const char *> names, double settle = 0.0)
{
    for (const char *k : names)
        kx::press_key(win, k);
    if (settle > 0.0)
        wait_seconds(settle);
}

// From the main menu at rest on EXIT: the exit question, YES, and the end.
void quit_from_exit_item(const std::string &win, const char *ok, const char *cancel)
{
    keys(win, {ok}, SLIDE);      // the exit question, NO highlighted
    keys(win, {cancel, ok});   // Cancel highlights YES
}

std::string config_value(const std::string &config, const std::string &key)
{
    std::smatch m;
    const std::regex line("(^|\n)" + key + " *= *([^\n]*)");
    return std::regex_search(config, m, line) ? m[2].str() : "";
}

TEST(GameFlow, IntroTitleAndTheExitQuestion)
{
    if (!built_data_present())
        GTEST_SKIP() << "data/ is not built";
    private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("flow-exit");
    box.use_built_data();
    const std::string win = start_game(box);
    ASSERT_FALSE(win.empty());
    skip_to_main_menu(win);

    // The title bar keeps showing the frame rate.
    wait_seconds(1.1);
    const std::string title = window_title(win);
    EXPECT_TRUE(std::regex_search(title, TITLE_WITH_FRAMES)) << title;

    keys(win, {"Escape"});  // Cancel on the main menu only highlights EXIT
    EXPECT_TRUE(box.running());
    quit_from_exit_item(win, "space", "Escape");
    const kx::run_result r = box.finish(20.0);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(box.log().find("Shutdown requested"), std::string::npos);
}

TEST(GameFlow, OptionsChangeTheMusicVolumeAndTheTenKeys)
{
    if (!built_data_present())
        GTEST_SKIP() << "data/ is not built";
    private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("flow-options");
    box.use_built_data();
    const std::string win = start_game(box);
    ASSERT_FALSE(win.empty());
    skip_to_main_menu(win);

    keys(win, {"Down", "space"}, SLIDE);             // OPTIONS; BACK highlighted
    keys(win, {"Up", "Up", "Up", "space"}, SLIDE);   // AUDIO; RESET CHANGES highlighted
    keys(win, {"Up", "Up", "Up", "Left", "Left", "Left"});  // MUSIC 255 -> 252
    keys(win, {"Down", "Down", "space"}, SLIDE);     // SAVE AND RETURN
    keys(win, {"Down", "space"}, SLIDE);             // CONTROLS; SAVE AND RETURN highlighted
    keys(win, {"Up", "space"}, 0.3);               // REDEFINE CONTROLS: the capture starts
    // Up Down Left Right RotLeft RotRight Ok Cancel CamLeft CamRight, a
    // duplicate among them that the capture refuses.
    keys(win, {"i", "k", "k", "j", "l", "u", "o", "Return", "BackSpace", "z", "x"}, 0.3);
    keys(win, {"Return"}, SLIDE);                    // SAVE AND RETURN with the new Ok
    keys(win, {"k", "k", "Return"}, SLIDE);          // BACK TO MAIN MENU
    keys(win, {"BackSpace"});                      // the new Cancel highlights EXIT
    quit_from_exit_item(win, "Return", "BackSpace");
    const kx::run_result r = box.finish(20.0);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;

    const std::string cfg = box.config();
    EXPECT_EQ(config_value(cfg, "Music"), "252") << cfg;
    const struct { const char *name; int key; } bound[] = {
        {"Up", 9},       {"Down", 11},   {"Left", 10}, {"Right", 12},   {"RotLeft", 21},
        {"RotRight", 15}, {"Ok", 67},    {"Cancel", 63}, {"CamLeft", 26}, {"CamRight", 24},
    };
    for (const auto &b : bound)
        EXPECT_EQ(config_value(cfg, b.name), std::to_string(0x10000000 | b.key)) << b.name << "\n" << cfg;
}

TEST(GameFlow, AGameOnAFixtureLevelLeftThroughThePause)
{
    if (!built_data_present())
        GTEST_SKIP() << "data/ is not built";
    private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("flow-play");
    // The built data, but the levels of a small fixture set.
    fs::create_directories(box.path("data"));
    for (const auto &e : fs::directory_iterator(kx::source_dir() + "/data"))
        if (e.path().filename() != "level.dat")
            fs::create_symlink(e.path(), box.path("data/" + e.path().filename().string()));
    const kx::run_result built = box.run(kx::binary_dir() + "/kestrix-levels",
                                         {"build", "data/level.dat",
                                          kx::source_dir() + "/tests/fixtures/sim/swap3.lvl",
                                          kx::source_dir() + "/tests/fixtures/sim/chain3.lvl"});
    ASSERT_EQ(built.status, 0) << built.err << built.out;

    const std::string win = start_game(box);
    ASSERT_FALSE(win.empty());
    skip_to_main_menu(win);
    keys(win, {"space"}, SLIDE);                 // START: the new-game menu, CANCEL highlighted
    keys(win, {"Up", "Up", "space"}, SLIDE + 1.5);     // NORMAL; the curtain clears over the banner
    keys(win, {"space"}, 1.0);                 // level play
    keys(win, {"Escape"}, 0.5);                // the pause
    keys(win, {"Down", "space"}, 0.3);         // EXIT TO MAIN MENU: the give-up question
    keys(win, {"Down", "space"}, SLIDE + 2.0);         // YES: white, then the main menu on EXIT
    quit_from_exit_item(win, "space", "Escape");
    const kx::run_result r = box.finish(20.0);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(box.log().find("Shutdown requested"), std::string::npos);
}

}  // namespace
