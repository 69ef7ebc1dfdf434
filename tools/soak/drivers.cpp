// The two drivers: a monkey pressing random keys in random bursts on any
// screen, and a scripted player that walks known paths through the menus,
// plays levels to their end and brings the game back to the main menu.
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "soak.h"

namespace {

std::mt19937 &rng()
{
    static std::mt19937 r(std::random_device{}());
    return r;
}

int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng()); }
double pick_seconds(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng()); }

const char *const SCRIPT = "script";

void press(soak_session &s, std::initializer_list<soak_button> buttons)
{
    for (soak_button b : buttons)
        soak_push(s, SCRIPT, b);
}

// Waits for one of the screens; a miss is noted, and the next turn starts
// by bringing the game back to the main menu.
// The screen seen, or "" for a miss.
std::string expect_which(soak_session &s, const std::vector<std::string> &kinds, double timeout, const char *step)
{
    const std::string got = soak_wait_for(s, kinds, timeout);
    for (const std::string &k : kinds)
        if (got == k) {
            soak_wait(s, 0.8);  // the last steps of a slide take no keys yet
            return got;
        }
    // The last picture is kept beside the log for whoever reads the miss.
    const std::string kept = s.box.path("miss-" + std::to_string(++s.misses) + ".png");
    std::error_code ignored;
    std::filesystem::copy_file(s.png, kept, std::filesystem::copy_options::overwrite_existing, ignored);
    std::printf("soak: %.0f s: %s: expected %s, saw \"%s\" (%s)\n", soak_elapsed(s), step, kinds[0].c_str(),
                got.c_str(), kept.c_str());
    return "";
}

bool expect(soak_session &s, const std::vector<std::string> &kinds, double timeout, const char *step)
{
    return !expect_which(s, kinds, timeout, step).empty();
}

// What brings each screen one step nearer to the main menu. Option screens
// first undo their changes (RESET CHANGES), so that the monkey's choices of
// full screen or keys are not saved.
const std::map<std::string, std::vector<soak_button>> &way_back()
{
    static const std::map<std::string, std::vector<soak_button>> table = {
        {"intro", {OK}},
        {"title", {OK}},
        {"new game", {CANCEL, OK}},
        {"exit question", {CANCEL, UP, OK}},
        {"new game question", {CANCEL, OK}},
        {"options", {CANCEL, OK}},
        {"audio options", {CANCEL, OK, UP, OK}},
        {"controls", {CANCEL, OK, UP, OK}},
        {"performance options", {CANCEL, OK, UP, OK}},
        {"hall of fame", {OK}},
        {"how to play", {CANCEL}},
        {"name entry", {DOWN, DOWN, DOWN, OK}},
        {"game over", {OK}},
        {"tally", {CANCEL}},
        {"level start", {OK}},
        {"level play", {CANCEL}},
        {"pause", {CANCEL, DOWN, OK}},
        {"give-up question", {CANCEL, DOWN, OK}},
    };
    return table;
}

// Random moves in level play, never Cancel (the pause has a turn of its own).
void play_moves(soak_session &s, double seconds)
{
    static const soak_button moves[] = {UP, DOWN, LEFT, RIGHT, ROT_LEFT, ROT_RIGHT, OK, OK, CAM_LEFT, CAM_RIGHT};
    const double until = soak_elapsed(s) + seconds;
    while (soak_elapsed(s) < until && s.box.running())
        soak_push(s, SCRIPT, moves[pick(10)]);
}

// From the main menu at rest: a new game on a random difficulty, into play.
// While a game is kept (a run closed mid-level), Down from EXIT comes to
// CONTINUE above START, and Ok continues that game instead.
bool start_level(soak_session &s)
{
    press(s, {CANCEL, DOWN, OK});  // EXIT, START: the new-game menu on CANCEL
    const std::string started = expect_which(s, {"new game", "level start"}, 40, "START");
    if (started.empty())
        return false;
    if (started == "new game") {
        const int difficulty = pick(3);
        for (int i = difficulty; i < 3; ++i)
            press(s, {UP});
        press(s, {OK});
        const std::string chosen = expect_which(s, {"level start", "new game question"}, 40, "new game");
        if (chosen.empty())
            return false;
        if (chosen == "new game question") {
            press(s, {DOWN, OK});  // YES: the kept game given up
            if (!expect(s, {"level start"}, 40, "the question of the kept game"))
                return false;
        }
    }
    press(s, {OK});
    return expect(s, {"level play"}, 20, "level start");
}

// Types a short name on the on-screen keyboard and accepts it.
void enter_name(soak_session &s)
{
    press(s, {UP, UP, UP, OK});  // A
    for (int i = pick(11); i > 0; --i)
        press(s, {RIGHT});
    press(s, {OK, DOWN, DOWN, DOWN, OK});  // a second letter, ACCEPT
}

// A game: moves, a pause, the clocks run out, a replay, then giving up and
// the hall of fame.
void play_a_game(soak_session &s)
{
    if (!start_level(s))
        return;
    soak_wait(s, 4.0);  // the zoom-in
    play_moves(s, pick_seconds(5, 15));
    press(s, {CANCEL});
    // The clock may have run out during the moves: the tally is then shown.
    if (!expect(s, {"pause", "tally"}, 10, "Cancel in play"))
        return;
    if (soak_look(s) == "pause")
        press(s, {OK});  // CONTINUE
    for (int tries = 0; tries < 2; ++tries) {
        // Idle until the clock runs out; the tally takes 5 s before it takes
        // keys. A CONTINUE pressed while the pause box came in was lost.
        if (soak_wait_for(s, {"tally", "pause"}, 90) == "pause")
            press(s, {OK});
        if (!expect(s, {"tally"}, 90, "the clock runs out"))
            return;
        soak_wait(s, 6.0);
        if (tries == 0) {
            press(s, {OK});  // replay for a continue
            if (!expect(s, {"level start"}, 30, "replay"))
                return;
            press(s, {OK});
            soak_wait(s, 4.0);
            play_moves(s, pick_seconds(3, 8));
        }
    }
    press(s, {CANCEL});  // give up
    const std::string end = soak_wait_for(s, {"name entry", "game over"}, 20);
    if (end == "name entry")
        enter_name(s);
    else if (end == "game over")
        press(s, {OK});
    // The name's last keys may already have left the hall of fame.
    if (expect(s, {"hall of fame", "main menu"}, 30, "the end of the game") && soak_look(s) == "hall of fame")
        press(s, {OK});
}

// A game left through the pause and the give-up question.
void give_up_in_play(soak_session &s)
{
    if (!start_level(s))
        return;
    soak_wait(s, 3.0);
    play_moves(s, pick_seconds(2, 6));
    press(s, {CANCEL});
    if (!expect(s, {"pause"}, 10, "Cancel in play"))
        return;
    press(s, {DOWN, OK});  // EXIT TO MAIN MENU
    if (!expect(s, {"give-up question"}, 10, "EXIT TO MAIN MENU"))
        return;
    press(s, {DOWN, OK});  // YES
    expect(s, {"main menu"}, 20, "giving up");
}

// Every option screen: a volume changed, the keys captured anew (the same
// ones) and a capture cancelled with F1, a switch toggled and reset.
void tour_the_options(soak_session &s)
{
    press(s, {CANCEL, DOWN, DOWN, DOWN, OK});  // EXIT, START, HOW TO PLAY, OPTIONS
    if (!expect(s, {"options"}, 10, "OPTIONS"))
        return;
    press(s, {UP, UP, UP, OK});  // AUDIO on RESET CHANGES
    if (!expect(s, {"audio options"}, 10, "AUDIO"))
        return;
    press(s, {UP, UP, UP, LEFT, LEFT, DOWN, DOWN, OK});  // MUSIC 2 lower, SAVE AND RETURN
    if (!expect(s, {"options"}, 10, "audio saved"))
        return;
    press(s, {DOWN, OK});  // CONTROLS on SAVE AND RETURN
    if (!expect(s, {"controls"}, 10, "CONTROLS"))
        return;
    press(s, {UP, OK});  // REDEFINE CONTROLS
    if (!expect(s, {"key capture"}, 5, "REDEFINE CONTROLS"))
        return;
    const std::vector<std::string> same(std::begin(s.buttons), std::end(s.buttons));
    for (const std::string &k : same)
        soak_press(s, SCRIPT, k);
    if (!expect(s, {"controls"}, 5, "ten keys captured"))
        return;
    press(s, {UP, OK});  // REDEFINE CONTROLS again, given up with F1
    if (!expect(s, {"key capture"}, 5, "REDEFINE CONTROLS"))
        return;
    soak_press(s, SCRIPT, "x");
    soak_press(s, SCRIPT, "F1");
    if (!expect(s, {"controls"}, 5, "F1 in the capture"))
        return;
    press(s, {DOWN, OK});  // SAVE AND RETURN
    if (!expect(s, {"options"}, 10, "controls saved"))
        return;
    press(s, {DOWN, OK});  // VISUALS/PERFORMANCE on SAVE AND RETURN
    if (!expect(s, {"performance options"}, 10, "VISUALS/PERFORMANCE"))
        return;
    // AGGRESSIVE TASK and BLOCK SYMBOLS toggled, past LANGUAGE to RESET CHANGES
    // (Up wraps to it), SAVE
    press(s, {UP, OK, UP, UP, UP, OK, UP, UP, OK, UP, OK});
    if (!expect(s, {"options"}, 10, "performance saved"))
        return;
    press(s, {DOWN, OK});  // BACK TO MAIN MENU
    expect(s, {"main menu"}, 10, "BACK TO MAIN MENU");
}

// The pages of HOW TO PLAY, the hall of fame, and the exit question answered NO.
void hall_and_no(soak_session &s)
{
    press(s, {CANCEL, DOWN, DOWN, OK});  // EXIT, START, HOW TO PLAY
    if (!expect(s, {"how to play"}, 10, "HOW TO PLAY"))
        return;
    press(s, {RIGHT, OK, LEFT});
    if (!expect(s, {"how to play"}, 10, "pages turned"))
        return;
    press(s, {CANCEL});
    if (!expect(s, {"main menu"}, 10, "Cancel on HOW TO PLAY"))
        return;
    press(s, {CANCEL, UP, OK});  // EXIT, HALL OF FAME
    if (!expect(s, {"hall of fame"}, 10, "HALL OF FAME"))
        return;
    press(s, {OK});
    if (!expect(s, {"main menu"}, 10, "BACK TO MAIN MENU"))
        return;
    press(s, {CANCEL, OK});  // EXIT: the question on NO
    if (!expect(s, {"exit question"}, 10, "EXIT"))
        return;
    press(s, {OK});
    expect(s, {"main menu"}, 10, "NO");
}

}  // namespace

void monkey_turn(soak_session &s, double seconds)
{
    const double until = soak_elapsed(s) + seconds;
    while (soak_elapsed(s) < until && !soak_time_up(s)) {
        if (soak_ended(s, "the monkey confirmed the exit question") && !soak_start(s))
            return;
        // Mostly the ten buttons, sometimes F1 or a key bound to nothing.
        for (int n = 1 + pick(8); n > 0; --n) {
            const int r = pick(20);
            const std::string key = r < 14 ? s.buttons[pick(10)] : SOAK_KEYS[10 + pick(SOAK_KEYS.size() - 10)].keysym;
            soak_press(s, "monkey", key);
        }
        soak_look(s);
        soak_wait(s, pick_seconds(0.1, 1.5));
    }
}

bool script_to_main_menu(soak_session &s)
{
    int unknown = 0, steps = 0;
    std::string last;
    while (s.box.running() && steps < 40 && unknown < 40) {
        const std::string kind = soak_look(s);
        if (kind == "main menu") {
            soak_sample_menu(s);
            return true;
        }
        if (kind == "key capture") {
            soak_press(s, SCRIPT, "F1");
        } else if (way_back().count(kind)) {
            ++steps;
            for (soak_button b : way_back().at(kind))
                soak_push(s, SCRIPT, b);
        } else {
            ++unknown;
        }
        soak_wait(s, 1.0);
    }
    return false;
}

void script_turn(soak_session &s, int scenario)
{
    if (soak_ended(s, "the monkey confirmed the exit question") && !soak_start(s))
        return;
    if (!script_to_main_menu(s)) {
        if (soak_ended(s, "the monkey confirmed the exit question"))
            return;
        // Keys the soak cannot name, or a screen it cannot leave: the close
        // button ends the game cleanly, and it starts again with the keys its
        // configuration file now holds.
        std::printf("soak: %.0f s: the main menu cannot be reached\n", soak_elapsed(s));
        soak_close(s, "closed by the soak (no way back to the main menu)");
        soak_start(s);
        return;
    }
    switch (scenario % 4) {
    case 0: play_a_game(s); break;
    case 1: tour_the_options(s); break;
    case 2: give_up_in_play(s); break;
    case 3: hall_and_no(s); break;
    }
}

void script_exit(soak_session &s)
{
    if (soak_ended(s, "the monkey confirmed the exit question") && !soak_start(s))
        return;
    if (!script_to_main_menu(s)) {
        s.failures.push_back("the main menu could not be reached for the last exit");
        soak_close(s, "closed by the soak at the end");
        return;
    }
    press(s, {CANCEL, OK});
    expect(s, {"exit question"}, 10, "EXIT");
    press(s, {CANCEL, OK});  // YES
    soak_finish(s, "through the exit question", 60.0);
}
