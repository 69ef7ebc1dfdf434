// A new game of the real game driven from its intro, every step asserted,
// and what its log says of the replays it kept.
#pragma once

#include <string>
#include <vector>

#include "support/session.h"

namespace kx {

// The rows of the new game's menu that Up walks from CANCEL to each
// difficulty: EASY, NORMAL, HARD.
enum class difficulty { easy, normal, hard };

// From the intro to the banner of a new game's first level, once it takes
// Ok: the main menu at rest on START, the new game's menu on CANCEL, one
// row up at a time to the difficulty, Ok. With `over_a_kept_game`, a game
// closed mid-level is kept: the main menu opens on CONTINUE above START,
// and the question whether to start a new game all the same is answered YES.
inline image to_new_game_banner(game_session &game, difficulty d, bool over_a_kept_game = false)
{
    static const std::vector<std::vector<double>> walks = {{-130, -80, -30}, {-130, -80}, {-130}};
    if (over_a_kept_game) {
        game.to_main_menu(70.0);
        game.choose_row("Down", "main menu", 20.0, 10.0);
    } else {
        game.to_main_menu();
    }
    game.choose_row("space", "new game", -180);
    for (double y : walks[static_cast<int>(d)])
        game.choose_row("Up", "new game", y, 10.0);
    if (over_a_kept_game) {
        game.choose_row("space", "new game question", -30.0);
        game.choose_row("Down", "new game question", -80.0, 10.0);
    }
    return game.choose("space", "level start");
}

// The same, then Ok on the banner: level play with its clock running.
inline image to_new_game_play(game_session &game, difficulty d)
{
    to_new_game_banner(game, d);
    return game.choose("space", "level play");
}

// How many times `what` stands in `text` (overlapping or not).
inline size_t occurrences(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The log of a game: user/kestrix.log of its working folder, or the log
// of its own that a second copy in that folder keeps.
inline std::string log_path(const game_session &game, const std::string &name = "kestrix.log")
{
    return game.box.work + "/user/" + name;
}

// Waits until the log at `path` holds `what` at least `times` times; the
// log's text as it then stood, for the caller's checks of what it says.
[[nodiscard]] inline std::string wait_for_log(game_session &game, const std::string &path, const std::string &what,
                                              size_t times = 1, double timeout = 30.0)
{
    std::string said = what;
    while (!said.empty() && said.back() == '\n')
        said.pop_back();
    std::string text;
    game.wait_until("the log saying '" + said + "'" + (times > 1 ? " " + std::to_string(times) + " times" : ""),
                    [&] {
                        text = read_file(path);
                        return occurrences(text, what) >= times;
                    },
                    timeout);
    return text;
}

// The file name of the last replay the log says was saved; "" when none.
inline std::string saved_replay(const std::string &log)
{
    const std::string said = "Replay saved as ";
    const size_t at = log.rfind(said);
    if (at == std::string::npos)
        return "";
    const size_t from = at + said.size();
    return log.substr(from, log.find('\n', from) - from);
}

}  // namespace kx
