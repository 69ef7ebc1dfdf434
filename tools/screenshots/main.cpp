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
#include <filesystem>
#include <functional>
#include <string>

#include "support/budget.h"
#include "support/harness.h"
#include "support/screens.h"
#include "support/session.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> WINDOW = {"-width=1280", "-height=720", "-fullscreen=0"};

// Keeps pictures of the game as OUT_DIR/NAME.png, without time stamps, so
// that an unchanged picture makes the same file.
struct shooter {
    std::string out_dir;

    void keep(const std::string &name, const std::string &from)
    {
        const std::string to = out_dir + "/" + name + ".png";
        const std::string cmd = "convert '" + from + "' -strip '" + to + "'";
        if (std::system(cmd.c_str()) != 0)
            kx::fail_step("cannot write " + to);
        std::printf("%s\n", to.c_str());
    }
    // The picture of the session's last step `step`.
    void keep(const std::string &name, const kx::game_session &game, const std::string &step)
    {
        keep(name, game.shot(step));
    }
};

// The title: its picture in the middle of a plain screen, nothing above it;
// how many strong colours it shows (0 for another screen).
int title_colours(const kx::image &img)
{
    if (!kx::title_picture(img))
        return 0;
    const kx::rect middle{kx::view_x(img, -256), kx::view_y(img, 64), kx::view_x(img, 256), kx::view_y(img, -64)};
    return kx::count_pixels(img, middle, kx::saturated);
}

// The whole tally of a level won: "'OK' TO CONTINUE" under it, at its row.
bool tally_done(const kx::image &img)
{
    return kx::tally_over(img) && kx::count_pixels(img, kx::text_box(img, 0, -160, 130), kx::lilac) >= 30;
}

// HOW TO PLAY's page of the keys: green key names in its left column.
bool keys_page(const kx::image &img)
{
    return kx::screen_kind(img) == "how to play" &&
           kx::count_pixels(img, kx::text_box(img, -150, 120, 120), kx::green) >= 30;
}

// From the main menu at rest, Up one row at a time to START: a game on EASY, in level play with
// its cube at rest and its clock running.
void start_easy(kx::game_session &game, std::initializer_list<double> up_to_start)
{
    game.walk("main menu", "Up", up_to_start);
    game.choose_row("space", "new game", -180);  // START: on CANCEL
    game.walk("new game", "Up", {-130, -80, -30});
    game.choose("space", "level start");  // EASY
    game.choose("space", "level play");
}

// The first run: the title, the main menu, HOW TO PLAY, the hall of fame,
// level 1 with a plane turning and the tally at its end.
void tour(shooter &s)
{
    kx::game_session game("screenshots", "1280x720x24");
    game.start("", WINDOW);

    // The title fades in and gives way to the main menu by itself: no key
    // is pressed on it, and the most colourful picture of it is kept.
    const std::string best_title = game.box.path("title-best.png");
    int best = 0;
    game.press("Escape");  // past the intro, which takes Cancel from its first frame
    game.wait_for("the title, then the main menu", [&](const kx::image &img) {
        const int colours = title_colours(img);
        if (colours > best) {
            best = colours;
            fs::copy_file(game.shot("the title, then the main menu"), best_title,
                          fs::copy_options::overwrite_existing);
        }
        return kx::screen_kind(img) == "main menu" && kx::band_on(img, 20);
    });
    if (best < 300)
        kx::fail_step("step 'the title': no picture of it showed its colours");
    s.keep("title", best_title);
    game.wait_for_menu("main menu", 20, kx::MAIN_ROWS);
    s.keep("main-menu", game, "main menu on 20");

    // HOW TO PLAY: its page of the keys, then back to the main menu.
    game.choose_row("Down", "main menu", -30);
    game.choose("space", "how to play");
    game.press("Right");
    game.wait_for("the page of the keys", keys_page);
    s.keep("how-to-play", game, "the page of the keys");
    game.choose_row("Escape", "main menu", -30);

    game.walk("main menu", "Down", {-80, -130});
    game.choose_row("space", "hall of fame", -180);  // on BACK TO MAIN MENU
    s.keep("hall-of-fame", game, "hall of fame on -180");
    game.choose_row("space", "main menu", -130);
    start_easy(game, {-80, -30, 20});  // level 1, quota 4

    // Turn the bottom plane, then at once the top plane the other way: the
    // two turns together set off a chain of matches (15 blocks). The picture
    // is taken while the top plane turns. The idle clock (20 seconds on
    // easy) counts while the cube is at rest, so the keys follow each other
    // closely, each held as the tests hold it.
    game.type({"Down", "q", "Up", "Up", "e"});
    // Still in play: the clear colour at the left edge.
    const auto in_play = [](const kx::image &img) {
        const kx::rgb c = kx::PLAY_CLEAR;
        return kx::near(img.at(2, img.height / 3), c.r, c.g, c.b);
    };
    game.wait_for("level", in_play, 5.0);
    s.keep("level", game, "level");

    // The clock runs out once the chain is over; the tally counts up for
    // half a minute of the game's time. Pictures taken all along would slow
    // the game down on a busy machine, so the watch starts after that while.
    kx::wait_seconds(30.0);
    game.wait_for("aftermath", tally_done, 300.0);
    s.keep("aftermath", game, "aftermath");
    game.box.send_signal(SIGTERM);  // the game ends as its close button ends it
    game.finish();
}

// A second run, with a level of all eight kinds: BLOCK SYMBOLS turned on in
// the visuals screen, then that level with its symbols.
void symbols(shooter &s)
{
    kx::game_session game("screenshots-symbols", "1280x720x24");
    std::string error;
    if (!game.box.use_fixture_levels({kx::source_dir() + "/tools/screenshots/symbols.lvl"}, &error))
        kx::fail_step("step 'the level of eight kinds': " + error);
    game.start("", WINDOW);
    game.to_main_menu();
    game.walk("main menu", "Down", {-30, -80});
    game.choose_row("space", "options", -180);  // OPTIONS, on BACK
    game.walk("options", "Up", {-130});
    game.choose_row("space", "performance options", -130);  // VISUALS/PERFORMANCE, on SAVE AND RETURN
    game.walk("performance options", "Up", {-80, -30, 20, 70});  // BLOCK SYMBOLS
    const auto symbols_on = [](const kx::image &i) {
        const kx::rect ring{kx::view_x(i, 200), kx::view_y(i, 90), kx::view_x(i, 240), kx::view_y(i, 50)};
        return kx::count_pixels(i, ring, kx::green) >= 40 && kx::band_on(i, 70);
    };
    game.press("space");
    game.wait_for("visual options", symbols_on, 10.0);
    s.keep("visual-options", game, "visual options");
    game.walk("performance options", "Up", {-180, -130});
    game.choose_row("space", "options", -130);  // SAVE AND RETURN
    game.choose_row("Escape", "options", -180);
    game.choose_row("space", "main menu", -80);  // BACK TO MAIN MENU
    start_easy(game, {-30, 20});
    s.keep("level-symbols", game, "level play");
    game.box.send_signal(SIGTERM);
    game.finish();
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
    // Each step waits for its screen and stops the run where one did not
    // come, naming its last picture.
    try {
        tour(s);
        symbols(s);
    } catch (const kx::step_failure &f) {
        std::fprintf(stderr, "kestrix-screenshots: %s\n", f.what());
        return 1;
    }
    return 0;
}
