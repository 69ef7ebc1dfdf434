// One game of a test in a real window, driven like a player and watched
// through pictures of its view, step by step:
//
//   struct Feature : kx::game_test {};   // skips every test when data/ is not built
//
//   TEST_F(Feature, AGameOnEasyReachesLevelPlay)
//   {
//       kx::game_session game("feature-easy");  // a display and build/test-scratch/feature-easy of its own
//       game.use_levels({"play/one-match.lvl"}); // fixture levels (tests/fixtures) in place of the built set
//       game.start();                            // the game, its window drawing frames
//       game.to_main_menu();                     // intro, title, the main menu at rest on START
//       game.choose_row("space", "new game", -180);  // a key, then the menu it leads to, at rest on a row
//       game.walk("new game", "Up", {-130, -80, -30});  // one press per row, each row awaited
//       game.choose("space", "level start");     // the banner, once it takes Ok
//       game.choose("space", "level play");      // the cube at rest, the idle clock running
//       ...
//       game.give_up_from_play();                // the pause, YES, the main menu on EXIT
//       EXPECT_EQ(game.quit_from_exit().status, 0);  // the exit question, YES, and the game's end
//   }
//
// Every wait names its step and asserts it: a screen that does not come, a
// game that does not end, or the test's time budget (support/budget.h)
// running out stops the test at that step, with the step's last picture
// named (build/test-scratch/<name>/<step>.png). Keys are pressed one at a
// time, each after the screen that takes it is known to be there: a menu
// ignores keys while it slides, and two presses of one key in one poll of a
// slow game count once.
//
// Two games at once (two copies of the game in one folder) are two
// sessions: each has a display of its own, and each step of a session
// points DISPLAY at its display first, so that its keys and pictures never
// reach the other game.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "support/budget.h"
#include "support/harness.h"

namespace kx {

// Tests of the real game: skipped when the build's data files are not made.
class game_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!built_data_present())
            GTEST_SKIP() << "data/ is not built";
    }
};

// The screens named by support/screens.h's screen_kind, and these of the
// session's own:
//   "level start"  the level banner once it takes Ok (its prompt shown)
//   "level play"   the cube at rest after the zoom-in, the idle clock running
//   "tally"        the AFTERMATH tally over, where a key is the decision
class game_session {
    // Before the sandbox: the game ends before its display does.
    std::unique_ptr<private_display> display_;

public:
    explicit game_session(const std::string &name, const std::string &screen = "1024x768x24");
    ~game_session();
    game_session(const game_session &) = delete;
    game_session &operator=(const game_session &) = delete;

    // The display the game runs on; a new one (of another size) between two
    // games of the session.
    const private_display &display() const { return *display_; }
    void new_display(const std::string &screen);
    // The X server ends under whatever still runs on it.
    void end_display() { display_->end(); }

    sandbox box;

    // The built data with level.dat compiled from these fixtures instead
    // (paths under tests/fixtures).
    void use_levels(const std::vector<std::string> &fixtures);

    // Writes `config` (unless empty) as the settings, starts the game and
    // waits until its window draws frames. The window.
    const std::string &start(const std::string &config = WINDOWED_CONFIG, const std::vector<std::string> &args = {});
    const std::string &window() const { return window_; }

    // Where the picture of a step is kept: <sandbox>/<step>.png.
    std::string shot(const std::string &step) const;

    // Waits until the view shows what `shows` tells; the picture.
    image wait_for(const std::string &step, const std::function<bool(const image &)> &shows, double timeout = 30.0);
    // Waits for a screen at rest (names above); the step is its name.
    image wait_for_screen(const std::string &kind, double timeout = 30.0);
    // Waits for a menu at rest: the screen `kind` with its band on the row
    // at `y` and on none of the other `rows`.
    image wait_for_menu(const std::string &kind, double y, const std::vector<double> &rows, double timeout = 30.0);

    // Waits until `holds` (of the files the game writes, say) is true.
    void wait_until(const std::string &step, const std::function<bool()> &holds, double timeout = 30.0);

    // One key, held as a player taps it.
    void press(const std::string &key);
    // Keys typed one after the other, without a look at the screen between
    // them (the name entry's letters, which the game queues).
    void type(std::initializer_list<const char *> keys);
    // A key, then the screen it leads to, at rest.
    image choose(const std::string &key, const std::string &kind, double timeout = 30.0);
    // A key, then the menu it leads to with its band on `y` (and on none
    // of the other rows of menu_rows(kind)).
    image choose_row(const std::string &key, const std::string &kind, double y, double timeout = 30.0);
    // On the menu `kind` at rest: `key` once for each row of `rows`, each
    // time waiting until the band lies on that row. The last picture.
    image walk(const std::string &kind, const std::string &key, std::initializer_list<double> rows);

    // From the intro: Cancel, the title, Cancel, and the main menu at rest
    // on START (on the row at `row`: 70 for CONTINUE, where a game is kept).
    image to_main_menu(double row = 20.0);
    // From a picture of the title: Cancel, unless the title may go on by
    // itself before the key comes, and the main menu at rest on START (or
    // the row at `row`).
    image leave_title(const image &title, double row = 20.0);
    // From level play: the pause, EXIT TO MAIN MENU, and the give-up
    // question on YES.
    image to_give_up_question();
    // From level play: the pause, EXIT TO MAIN MENU, YES, and the main menu
    // at rest on EXIT.
    image give_up_from_play();
    // From the main menu at rest: EXIT, the question on NO, YES, and the
    // game's end. `ok` and `cancel` are the keys bound.
    run_result quit(const std::string &ok = "space", const std::string &cancel = "Escape");
    // The same from the main menu at rest on EXIT.
    run_result quit_from_exit(const std::string &ok = "space", const std::string &cancel = "Escape");
    // From the hall of fame at rest on BACK TO MAIN MENU: the main menu on
    // HALL OF FAME, EXIT, YES, and the game's end.
    run_result leave_from_the_hall();
    // Starts the game, goes to the main menu and leaves through the exit
    // question: the result of the run.
    run_result run_and_quit(const std::string &config = WINDOWED_CONFIG, const std::vector<std::string> &args = {});
    // Waits for the game to end; a game that still runs after `timeout`
    // fails the step.
    run_result finish(double timeout = 30.0);

private:
    std::string window_;
};

// The middle lines of the rows of the menu that `kind` names.
std::vector<double> menu_rows(const std::string &kind);

}  // namespace kx
