// kestrix-screenshots OUT_DIR: runs build/kestrix in a 1280 x 720 window that
// fills a display of its own and plays through the title, the main menu, a page of
// HOW TO PLAY, the hall of fame, level 1 on easy with a plane turning and the
// tally at its end; then, in a second run with a level of all eight block
// kinds (symbols.lvl beside this file), the visuals screen with BLOCK SYMBOLS
// turned on and that level with its symbols. Each is saved as
// OUT_DIR/NAME.png. The game runs in a scratch working directory that links
// the built data/ and has an empty user/ of its own, so a player's settings
// and scores are neither read nor changed.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "support/harness.h"
#include "support/screens.h"

namespace {

namespace fs = std::filesystem;

const std::initializer_list<double> MENU_ROWS = {-30.0, -80.0, -130.0, -180.0};
const std::initializer_list<double> MAIN_ROWS = {20.0, -30.0, -80.0, -130.0, -180.0};  // START .. EXIT
const std::initializer_list<double> VISUALS_ROWS = {120.0, 70.0, 20.0, -30.0, -80.0, -130.0, -180.0};
const char *const WINDOW[] = {"-width=1280", "-height=720", "-fullscreen=0"};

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

// Presses the keys one after the other, each held a third of a second: the
// game reads a key that is down at one of its passes, and on a busy machine
// a pass can take longer than the tests' short press. Now and then a hold
// this long is taken as two presses, so the menus are walked with the
// checked steps below rather than with counted presses.
void keys(const std::string &win, std::initializer_list<const char *> names, double settle = 0.0)
{
    for (const char *k : names)
        kx::press_key(win, k, 0.33);
    if (settle > 0.0)
        kx::wait_seconds(settle);
}

// Presses `key` until the view shows what `shown` looks for (a press the
// game missed is made again, after the time a slide takes); false when it
// never did.
bool until(const std::string &win, const std::string &png, const char *key,
           const std::function<bool(const kx::image &)> &shown, double seconds = 6.0)
{
    for (int tries = 0; tries < 4; ++tries) {
        keys(win, {key});
        if (shown(kx::wait_for_view(png, shown, seconds)))
            return true;
    }
    return false;
}

// The index in `rows` of the row the menu's band lies on, -1 for none.
int band_row(const kx::image &img, std::initializer_list<double> rows)
{
    int i = 0;
    for (double y : rows) {
        if (kx::band_on(img, y))
            return i;
        ++i;
    }
    return -1;
}

// Moves the highlight of a menu at rest to the row at `y`, a press of Up or
// Down at a time, looking after each.
bool highlight(const std::string &win, const std::string &png, double y, std::initializer_list<double> rows)
{
    int target = 0;
    for (double r : rows) {
        if (r == y)
            break;
        ++target;
    }
    for (int steps = 0; steps < 16; ++steps) {
        const int at = band_row(kx::wait_for_view(png, [&rows](const kx::image &i) { return band_row(i, rows) >= 0; },
                                                  10.0),
                                rows);
        if (at == target)
            return true;
        keys(win, {at < target ? "Down" : "Up"}, 0.2);
    }
    return false;
}

std::function<bool(const kx::image &)> band_at(double y, std::initializer_list<double> rows)
{
    return [y, rows](const kx::image &img) { return band_row(img, rows) >= 0 && kx::band_on(img, y); };
}

std::function<bool(const kx::image &)> screen(const char *kind)
{
    return [kind](const kx::image &img) { return kx::screen_kind(img) == kind; };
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

// A page of HOW TO PLAY at rest, and its page of the keys (green key names
// in its left column).
bool how_to_play(const kx::image &img) { return kx::screen_kind(img) == "how to play"; }
bool keys_page(const kx::image &img)
{
    return how_to_play(img) && kx::count_pixels(img, kx::text_box(img, -150, 120, 120), kx::green) >= 30;
}

// From the main menu at rest: a game on EASY, past the level banner.
bool start_easy(shooter &s, const std::string &win)
{
    const std::string png = s.scratch_png();
    return highlight(win, png, 20, MAIN_ROWS) && until(win, png, "space", band_at(-180, MENU_ROWS)) &&
           highlight(win, png, -30, MENU_ROWS) && until(win, png, "space", play_colours, 30.0) &&
           until(win, png, "space", [](const kx::image &i) { return kx::screen_kind(i) != "level start"; });
}

// A second run, with a level of all eight kinds: BLOCK SYMBOLS turned on in
// the visuals screen, then that level with its symbols.
void symbols(shooter &s)
{
    kx::sandbox box("screenshots-symbols");
    std::string error;
    if (!box.use_fixture_levels({kx::source_dir() + "/tools/screenshots/symbols.lvl"}, &error)) {
        std::fprintf(stderr, "kestrix-screenshots: %s\n", error.c_str());
        ++s.failures;
        return;
    }
    s.scratch = box.dir();
    const std::string png = s.scratch_png();
    const std::string win = kx::start_game(box, "", {WINDOW[0], WINDOW[1], WINDOW[2]});
    if (win.empty()) {
        std::fprintf(stderr, "kestrix-screenshots: the game did not open its window again\n");
        ++s.failures;
        return;
    }
    kx::skip_to_main_menu(win);
    const bool visuals = highlight(win, png, -80, MAIN_ROWS) &&           // OPTIONS
                         until(win, png, "space", screen("options")) &&
                         highlight(win, png, -130, MENU_ROWS) &&          // VISUALS/PERFORMANCE
                         until(win, png, "space", screen("performance options")) &&
                         highlight(win, png, 70, VISUALS_ROWS);           // BLOCK SYMBOLS
    const auto symbols_on = [](const kx::image &i) {
        const kx::rect ring{kx::view_x(i, 200), kx::view_y(i, 90), kx::view_x(i, 240), kx::view_y(i, 50)};
        return kx::count_pixels(i, ring, kx::green) >= 40;
    };
    kx::image img;
    if (visuals && until(win, png, "space", symbols_on))
        img = kx::wait_for_band(png, 70, VISUALS_ROWS, 20.0);
    s.keep("visual-options", img, visuals && symbols_on(img) && kx::band_on(img, 70));
    const bool started = highlight(win, png, -130, VISUALS_ROWS) &&      // SAVE AND RETURN
                         until(win, png, "space", screen("options")) &&
                         highlight(win, png, -180, MENU_ROWS) &&          // BACK TO MAIN MENU
                         until(win, png, "space", screen("main menu")) && start_easy(s, win);
    img = started ? kx::wait_for_idle_clock(png) : kx::image{};
    s.keep("level-symbols", img, !img.empty());
    box.send_signal(SIGTERM);  // the game ends as its close button ends it
    box.finish(30.0);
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
    const std::string win = kx::start_game(box, "", {WINDOW[0], WINDOW[1], WINDOW[2]});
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
    for (int i = 0; i < 40 && !kx::band_on(img, 20); ++i) {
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

    const std::string png = s.scratch_png();
    img = kx::wait_for_band(png, 20, MAIN_ROWS, 20.0);
    s.keep("main-menu", img, kx::band_on(img, 20));

    // HOW TO PLAY: its page of the keys, then back to the main menu.
    bool shown = highlight(win, png, -30, MAIN_ROWS) && until(win, png, "space", how_to_play) &&
                 until(win, png, "Right", keys_page);
    img = kx::capture_game_view(png);
    s.keep("how-to-play", img, shown && keys_page(img));
    until(win, png, "Escape", band_at(-30, MAIN_ROWS));

    shown = highlight(win, png, -130, MAIN_ROWS) && until(win, png, "space", screen("hall of fame"));
    img = kx::wait_for_band(png, -180, MENU_ROWS, 20.0);
    s.keep("hall-of-fame", img, shown && kx::band_on(img, -180));

    until(win, png, "space", screen("main menu"));
    start_easy(s, win);  // level 1, quota 4

    // Turn the bottom plane, then at once the top plane the other way: the two
    // turns together set off a chain of matches (15 blocks). The picture is
    // taken while the top plane turns. Turns are refused until the zoom-in
    // is over; then the idle clock (20 seconds on easy) counts while the cube
    // is at rest, so the keys follow each other closely.
    if (kx::wait_for_idle_clock(s.scratch_png()).empty())
        std::fprintf(stderr, "kestrix-screenshots: the level did not come to rest\n");
    // These are held as the tests hold them: a hold of a third of a second,
    // now and then taken twice, would turn another plane.
    for (const char *k : {"Down", "q", "Up", "Up", "e"})
        kx::press_key(win, k);
    kx::wait_seconds(0.3);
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
    box.send_signal(SIGTERM);
    box.finish(30.0);

    symbols(s);
    return s.failures == 0 ? 0 : 1;
}
