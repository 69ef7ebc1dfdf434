// A player with a controller: the game's test-only controller input (the
// file KESTRIX_TEST_PAD names, src/pad/pad_test_input.h) written line by
// line, each press followed by the screen it leads to, as game_session
// does with keys:
//
//   kx::game_session game("pad-menus");
//   kx::pad_player pad(game);           // before game.start(): the variable is the game's
//   pad.send("attach");                 // a controller plugged in (before the start, or at any time)
//   game.start();
//   pad.to_main_menu();
//   pad.choose_row("a", "new game", -180);
//
// A "press" holds its button for a few of the game's polls; the game takes
// the presses written at once one after the other, each let go before the
// next ("down" and "up" make chords). Like keys typed at once, they are
// for screens that take every press: a menu that slides ignores them, so
// a test waits for what a press did before the next there.
#pragma once

#include <initializer_list>
#include <string>

#include "support/session.h"

namespace kx {

class pad_player {
public:
    explicit pad_player(game_session &game);

    // One line of the input: "attach [xbox|playstation|nintendo]", "detach",
    // "press BUTTON", "down BUTTON", "up BUTTON", "axis AXIS VALUE".
    void send(const std::string &line);
    void press(const std::string &button) { send("press " + button); }

    image choose(const std::string &button, const std::string &kind, double timeout = 30.0);
    image choose_row(const std::string &button, const std::string &kind, double y, double timeout = 30.0);
    image walk(const std::string &kind, const std::string &button, std::initializer_list<double> rows);
    // From the intro: B, then the title, which goes on to the main menu by
    // itself: the main menu at rest on START.
    image to_main_menu();

private:
    game_session &game_;
    std::string file_;
};

// The value of `key` in the section `section` of a settings text ("" when
// it has none).
std::string config_value_in(const std::string &config, const std::string &section, const std::string &key);

}  // namespace kx
