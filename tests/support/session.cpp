/*
 * Runs one game on a private X display and steps a test through its screens. start() launches the
 * game and keeps its window, which press() then sends keys to; the wait methods take pictures of
 * the view until a test on them holds. The longer walks, to the main menu, the give-up question or
 * the exit, are chains of one key and one wait, because a menu that still slides ignores keys.
 * Time limits pass through within_budget, except in finish(), and a failed wait is reported with
 * its step's name.
 */
#include "support/session.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>
#include <filesystem>

#include "support/screens.h"

namespace kx {

namespace {

// The file name of a step's picture: its words joined by dashes.
std::string slug(const std::string &step)
{
    // Each run of other characters becomes one dash, with none at either end. "main menu on -180"
    // gives "main-menu-on-180", the sign lost, so a step on 180 would share its picture file.
    std::string s;
    for (char c : step) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!s.empty() && s.back() != '-')
            s += '-';
    }
    while (!s.empty() && s.back() == '-')
        s.pop_back();
    return s.empty() ? "view" : s;
}

}  // namespace

std::vector<double> menu_rows(const std::string &kind)
{
    if (kind == "main menu")
        return MAIN_ROWS;
    if (kind == "exit question" || kind == "new game question")
        return {-30.0, -80.0};
    if (kind == "controls")
        return {-80.0, -130.0, -180.0};
    if (kind == "performance options")
        return {120.0, 70.0, 20.0, -30.0, -80.0, -130.0, -180.0};
    // Any other kind gets these rows, unknown names included. wait_for_menu looks for a stray band
    // only on the rows listed, so a menu with different rows needs its own case above.
    return MENU_ROWS;
}

game_session::game_session(const std::string &name, const std::string &screen)
    : display_(std::make_unique<private_display>(screen)), box(name)
{
    if (!display_->ready())
        fail_step("step 'the display': Xvfb " + screen + " did not come up; its output in " + display_->log());
    box.use_built_data();
}

game_session::~game_session() = default;

void game_session::new_display(const std::string &screen)
{
    // The old display is destroyed before the new one is made; assigning alone would have both
    // alive for a while. window_ still holds the old window until start() is called again.
    display_.reset();
    display_ = std::make_unique<private_display>(screen);
    if (!display_->ready())
        fail_step("step 'the display': Xvfb " + screen + " did not come up; its output in " + display_->log());
}

void game_session::use_levels(const std::vector<std::string> &fixtures)
{
    std::vector<std::string> paths;
    for (const std::string &f : fixtures)
        paths.push_back(source_dir() + "/tests/fixtures/" + f);
    std::string error;
    if (!box.use_fixture_levels(paths, &error))
        fail_step("step 'the fixture levels': kestrix-levels refused them:\n" + error);
}

const std::string &game_session::start(const std::string &config, const std::vector<std::string> &args)
{
    display_->use();
    window_ = start_game(box, config, args);
    if (window_.empty())
        fail_step("step 'the game's window': no frames drawn (" + std::string(box.running() ? "still running" : "ended") +
                  "); its log:\n" + box.log());
    return window_;
}

std::string game_session::shot(const std::string &step) const { return box.path(slug(step) + ".png"); }

image game_session::wait_for(const std::string &step, const std::function<bool(const image &)> &shows,
                             double timeout)
{
    const std::string png = shot(step);
    // The wait and the failure message both use the time granted, which need not be the time asked
    // for.
    const double granted = within_budget(timeout, step);
    display_->use();
    const image img = wait_for_view(png, shows, granted);
    if (img.empty())
        fail_wait(step, "no picture of the game's view", granted, png);
    // The picture returned may be one that never passed, so it is tested again. `shows` must
    // therefore give the same answer for the same picture and keep no state between calls.
    if (!shows(img))
        fail_wait(step, replay_marked(img) ? "not shown, a watched game instead (the demo, after 30 s without a key "
                                             "on the title or the main menu?)"
                                           : "not shown",
                  granted, png);
    return img;
}

image game_session::wait_for_screen(const std::string &kind, double timeout)
{
    // The banner and the tally are on view before they take the key a test wants to send, so these
    // two wait for that moment and not for the name screen_kind gives.
    if (kind == "level start")
        return wait_for(kind, banner_takes_ok, timeout);
    if (kind == "tally")
        return wait_for(kind, tally_over, timeout);
    if (kind == "level play") {
        const double granted = within_budget(timeout, kind);
        display_->use();
        const image img = wait_for_idle_clock(shot(kind), granted);
        if (img.empty())
            fail_wait(kind, "not shown", granted, shot(kind));
        return img;
    }
    return wait_for(kind, [&kind](const image &i) { return screen_kind(i) == kind; }, timeout);
}

image game_session::wait_for_menu(const std::string &kind, double y, const std::vector<double> &rows,
                                  double timeout)
{
    char step[96];
    // The step only labels the picture and the failure; a long name cut short here does no harm,
    // as the test below compares `kind` itself.
    std::snprintf(step, sizeof step, "%s on %g", kind.c_str(), y);
    return wait_for(step, [&](const image &i) {
        if (screen_kind(i) != kind || !band_on(i, y))
            return false;
        // The band must be on `y` and on no other row, which rules out a picture taken while it
        // moves. Rows are compared exactly: with y = -179.5, the row -180 would count as another
        // one and its band would fail the test.
        return std::none_of(rows.begin(), rows.end(), [&](double r) { return r != y && band_on(i, r); });
    }, timeout);
}

void game_session::wait_until(const std::string &step, const std::function<bool()> &holds, double timeout)
{
    const double granted = within_budget(timeout, step);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(granted);
    // The condition is tried before the clock, so one that already holds passes whatever time was
    // granted.
    while (!holds()) {
        if (std::chrono::steady_clock::now() > deadline)
            fail_wait(step, "not so", granted);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void game_session::press(const std::string &key)
{
    // Without this check a crash would show only later, as a screen that never came.
    if (!box.running())
        fail_step("step 'key " + key + "': the game has ended; its log:\n" + box.log());
    within_budget(1.0, "key " + key);
    display_->use();
    press_key(window_, key);
}

void game_session::type(std::initializer_list<const char *> keys)
{
    for (const char *k : keys)
        press(k);
}

image game_session::choose(const std::string &key, const std::string &kind, double timeout)
{
    press(key);
    return wait_for_screen(kind, timeout);
}

image game_session::choose_row(const std::string &key, const std::string &kind, double y, double timeout)
{
    press(key);
    return wait_for_menu(kind, y, menu_rows(kind), timeout);
}

image game_session::walk(const std::string &kind, const std::string &key, std::initializer_list<double> rows)
{
    // One press for each row, so `rows` lists them in the order the band reaches them, without the
    // row it starts on. An empty list presses nothing and returns a default image.
    image img;
    for (double y : rows)
        img = choose_row(key, kind, y, 10.0);
    return img;
}

namespace {

// The title as it starts: under the white curtain it clears, which still
// lights its black background by a quarter or more.
bool young_title(const image &i) { return title_picture(i) && i.at(0, 0).r >= 60; }

}  // namespace

image game_session::leave_title(const image &title, double row)
{
    // The title goes on to the main menu by itself once its picture has
    // faded, and a Cancel that comes after that highlights EXIT there: the
    // title gets its Cancel only while its curtain still shows. The picture
    // fades only once the curtain has cleared below a fifth, in about 130
    // logic steps more (2 s at most 60 steps a second): ample time for the
    // key to come. Otherwise the title is left to end by itself.
    if (young_title(title))
        press("Escape");
    // Both ways meet here. A picture that already shows the main menu is no young title, so no key
    // is sent for it.
    return wait_for_menu("main menu", row, MAIN_ROWS);
}

image game_session::to_main_menu(double row)
{
    press("Escape");  // the intro takes Cancel from its first frame on
    // The main menu counts too, as the title may have given way to it before a picture was taken.
    const image seen = wait_for("title", [](const image &i) {
        return title_picture(i) || screen_kind(i) == "main menu";
    }, 20.0);
    return leave_title(seen, row);
}

image game_session::to_give_up_question()
{
    // With the band on it, EXIT TO MAIN MENU (or YES) is no longer red: the
    // box is told by its first line over the clear colour.
    const auto box_on = [](bool (*first_line)(const rgb &), double y) {
        // The pause box and the question both have rows at -30 and -80, so the colour of the first
        // line tells them apart: white for the pause, cyan for the question. The values are
        // captured by copy because the returned test outlives this call's parameters.
        return [first_line, y](const image &i) {
            return sides_clear(i, PLAY_CLEAR) && count_pixels(i, text_box(i, 0, 80, 150), first_line) >= 30 &&
                   band_on(i, y) && !band_on(i, y == -80 ? -30 : -80);
        };
    };
    press("Escape");
    wait_for("pause", box_on(bright, -30));
    press("Down");  // EXIT TO MAIN MENU
    wait_for("pause on exit", box_on(bright, -80), 10.0);
    press("space");
    wait_for("give-up question", box_on(cyan, -30));
    press("Down");  // YES
    return wait_for("give-up question on yes", box_on(cyan, -80), 10.0);
}

image game_session::give_up_from_play()
{
    to_give_up_question();
    // Ends with the band on EXIT, where quit_from_exit() can take over.
    return choose_row("space", "main menu", -180.0);
}

run_result game_session::quit(const std::string &ok, const std::string &cancel)
{
    choose_row(cancel, "main menu", -180.0);  // EXIT
    return quit_from_exit(ok, cancel);
}

run_result game_session::quit_from_exit(const std::string &ok, const std::string &cancel)
{
    // The band must already be on EXIT. The question opens on NO, so Cancel has to move it to YES
    // before Ok is pressed. No screen follows that last key; finish() waits for the process
    // instead.
    choose_row(ok, "exit question", -30.0);      // NO
    choose_row(cancel, "exit question", -80.0);  // YES
    press(ok);
    return finish();
}

run_result game_session::leave_from_the_hall()
{
    // The hall returns to its own row of the main menu, one above EXIT.
    choose_row("space", "main menu", -130.0);
    choose_row("Down", "main menu", -180.0);
    return quit_from_exit();
}

run_result game_session::run_and_quit(const std::string &config, const std::vector<std::string> &args)
{
    start(config, args);
    to_main_menu();
    return quit();
}

run_result game_session::finish(double timeout)
{
    const run_result r = box.finish(timeout);
    // Only a game that had to be killed fails here; any other result goes back to the caller to
    // judge.
    if (r.timed_out)
        fail_wait("the game's end", "still running (killed)", timeout);
    return r;
}

}  // namespace kx
