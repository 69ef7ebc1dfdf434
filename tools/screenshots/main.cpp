// kestrix-screenshots OUT_DIR: runs build/kestrix in a 1280 x 720 window that
// fills a display of its own and plays through the title, the main menu, the hall of
// fame, level 1 on easy with a plane turning and the tally at its end, saving
// each as OUT_DIR/NAME.png. The game runs in a scratch working directory that
// links the built data/ and has an empty user/ of its own, so a player's
// settings and scores are neither read nor changed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

const std::initializer_list<double> MENU_ROWS = {-30.0, -80.0, -130.0, -180.0};

struct shooter {
    std::string out_dir;
    std::string scratch;  // where pictures are taken before they are kept
    int failures = 0;

    std::string scratch_png() const { return scratch + "/view.png"; }

    // Keeps the last capture (or `from`) as OUT_DIR/NAME.png when `ok`.
    void keep(const char *name, const kx::image &img, bool ok, std::string from = "")
    {
        if (from.empty())
            from = scratch_png();
        const std::string to = out_dir + "/" + name + ".png";
        if (!ok || img.empty()) {
            const std::string kept = scratch + "/" + name + "-unexpected.png";
            std::fprintf(stderr, "kestrix-screenshots: %s: the screen did not show up (last picture: %s)\n", name,
                         kept.c_str());
            std::error_code ignored;
            fs::copy_file(from, kept, fs::copy_options::overwrite_existing, ignored);
            ++failures;
            return;
        }
        // PNG without time stamps, so an unchanged picture makes the same file.
        const std::string cmd = "convert '" + from + "' -strip '" + to + "'";
        if (std::system(cmd.c_str()) != 0) {
            std::fprintf(stderr, "kestrix-screenshots: cannot write %s\n", to.c_str());
            ++failures;
            return;
        }
        std::printf("%s\n", to.c_str());
    }
};

// Presses the keys one after the other. Each is held a third of a second:
// the game reads a key that is down at one of its passes, and on a busy
// machine a pass can take longer than the tests' short press (X repeats a key
// only after 0.66 s, so the hold still counts once).
void keys(const std::string &win, std::initializer_list<const char *> names, double settle = 0.0)
{
    for (const char *k : names)
        kx::press_key(win, k, 0.33);
    if (settle > 0.0)
        kx::wait_seconds(settle);
}

bool saturated(const kx::rgb &c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) >= 60; }
bool lilac(const kx::rgb &c) { return c.b >= 180 && c.b - c.r >= 40 && c.b - c.g >= 40; }

// The title: its picture in the middle of a plain screen, nothing above it;
// how many strong colours it shows (0 for another screen).
int title_colours(const kx::image &img)
{
    const kx::rgb corner = img.at(0, 0);
    const auto other = [corner](const kx::rgb &c) { return !kx::near(c, corner.r, corner.g, corner.b, 3); };
    if (kx::count_pixels(img, {0, 0, img.width, kx::view_y(img, 80)}, other) > 0)
        return 0;
    const kx::rect middle{kx::view_x(img, -256), kx::view_y(img, 64), kx::view_x(img, 256), kx::view_y(img, -64)};
    return kx::count_pixels(img, middle, saturated);
}

// The level banner once the white curtain has cleared: plain clear colour at
// the left edge.
bool play_colours(const kx::image &img)
{
    const kx::rgb c = kx::PLAY_CLEAR;
    return kx::near(img.at(2, img.height / 3), c.r, c.g, c.b);
}

// The whole tally of a level won: "'OK' TO CONTINUE" under it.
bool tally_done(const kx::image &img)
{
    return kx::count_pixels(img, kx::text_box(img, 0, -160, 130), lilac) >= 30;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrix-screenshots OUT_DIR\n");
        return 2;
    }
    if (!kx::built_data_present()) {
        std::fprintf(stderr, "kestrix-screenshots: data/ is not built; run make first\n");
        return 1;
    }
    shooter s;
    s.out_dir = fs::absolute(argv[1]).string();
    fs::create_directories(s.out_dir);

    kx::private_display display("1280x720x24");
    if (!display.ready()) {
        std::fprintf(stderr, "kestrix-screenshots: cannot start Xvfb\n");
        return 1;
    }
    kx::sandbox box("screenshots");
    box.use_built_data();
    s.scratch = box.dir();
    const std::string win = kx::start_game(box, "", {"-width=1280", "-height=720", "-fullscreen=0"});
    if (win.empty()) {
        std::fprintf(stderr, "kestrix-screenshots: the game did not open its window\n");
        return 1;
    }

    // The title fades in and gives way to the main menu by itself after 195
    // logic steps: keep the most colourful picture of it.
    keys(win, {"Escape"});  // past the intro
    const std::string best_title = s.scratch + "/title-best.png";
    int best = 0;
    kx::image img;
    for (int i = 0; i < 40 && !kx::band_on(img, -30); ++i) {
        img = kx::capture_game_view(s.scratch_png());
        if (img.empty())
            continue;
        const int colours = title_colours(img);
        if (colours > best) {
            best = colours;
            fs::copy_file(s.scratch_png(), best_title, fs::copy_options::overwrite_existing);
        }
    }
    s.keep("title", img, best >= 300, best_title);

    img = kx::wait_for_band(s.scratch_png(), -30, MENU_ROWS, 20.0);
    s.keep("main-menu", img, kx::band_on(img, -30));

    keys(win, {"Down", "Down", "space"});  // HALL OF FAME, BACK highlighted
    img = kx::wait_for_band(s.scratch_png(), -180, MENU_ROWS, 20.0);
    s.keep("hall-of-fame", img, kx::band_on(img, -180));

    keys(win, {"space"});  // the main menu on HALL OF FAME
    kx::wait_for_band(s.scratch_png(), -130, MENU_ROWS, 20.0);
    keys(win, {"Up", "Up", "space"});  // START: the new-game menu on CANCEL
    kx::wait_for_band(s.scratch_png(), -180, MENU_ROWS, 20.0);
    keys(win, {"Up", "Up", "Up"});
    kx::wait_for_band(s.scratch_png(), -30, MENU_ROWS, 20.0);
    keys(win, {"space"});  // EASY: level 1, quota 4
    kx::wait_for_view(s.scratch_png(), play_colours, 30.0);
    keys(win, {"space"});  // past the level banner

    // Turn the bottom plane, then at once the top plane the other way: the two
    // turns together set off a chain of matches (15 blocks). The picture is
    // taken while the top plane turns. Turns are refused until the zoom-in
    // is over; then the idle clock (20 seconds on easy) counts while the cube
    // is at rest, so the keys follow each other closely.
    if (kx::wait_for_idle_clock(s.scratch_png()).empty())
        std::fprintf(stderr, "kestrix-screenshots: the level did not come to rest\n");
    keys(win, {"Down", "q", "Up", "Up", "e"}, 0.3);
    img = kx::capture_game_view(s.scratch_png());
    s.keep("level", img, !img.empty() && play_colours(img));

    // The clock runs out once the chain is over; the tally counts up for half
    // a minute of the game's time. Pictures taken all along would slow the
    // game down on a busy machine, so the watch starts after that while.
    kx::wait_seconds(30.0);
    img = kx::wait_for_view(s.scratch_png(), tally_done, 300.0);
    kx::wait_seconds(1.0);
    img = kx::capture_game_view(s.scratch_png());
    s.keep("aftermath", img, tally_done(img));

    return s.failures == 0 ? 0 : 1;
}
