// A new game of the real game driven from its intro, every step asserted,
// and what its log says of the replays it kept.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"
#include "support/screens.h"

namespace kx {

// From the intro to the banner of a new game's first level: the main menu
// at START, the new game's menu at CANCEL, `ups` presses of Up (3 easy, 2
// normal, 1 hard), Ok. Call through ASSERT_NO_FATAL_FAILURE.
inline void to_new_game_banner(const std::string &win, const std::string &png, int ups)
{
    skip_to_main_menu(win);
    ASSERT_TRUE(band_settles(png, 20, MAIN_ROWS)) << "the main menu, at START";
    keys(win, {"space"});
    ASSERT_TRUE(band_settles(png, -180, MENU_ROWS)) << "the new game's menu, at CANCEL";
    for (int i = 0; i < ups; ++i)
        keys(win, {"Up"});
    keys(win, {"space"});
    const image banner = wait_for_view(png, [](const image &i) { return screen_kind(i) == "level start"; }, 30.0);
    ASSERT_EQ(screen_kind(banner), "level start") << png;
}

// The same, then Ok on the banner and level play with its clock running.
inline void to_new_game_play(const std::string &win, const std::string &png, int ups)
{
    ASSERT_NO_FATAL_FAILURE(to_new_game_banner(win, png, ups));
    keys(win, {"space"});
    ASSERT_FALSE(wait_for_idle_clock(png).empty()) << "level play";
}

// How many times `what` stands in `text`.
inline size_t occurrences(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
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
