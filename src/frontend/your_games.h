// YOUR GAMES, the hall of fame's second page: the player's kept replays,
// newest first, five rows at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "frontend/text_list.h"

// What a row says of one game.
struct zk_game_row {
    std::time_t when = 0;     // when it was saved
    int8_t difficulty = 2;
    uint32_t score = 0;
    int32_t level = 1;        // the level it ended on
    bool practice = false;    // started past level 1, or taken over
    bool continued = false;   // kept and continued later
};

enum { ZK_GAME_ROWS = 5 };

// "TODAY 14:03" for a moment of the day of `now`, else "DEC 16 14:03"
// (local time), in the language of the screens.
std::string zk_game_row_when(std::time_t when, std::time_t now);
// The day alone: "TODAY", "DEC 16".
std::string zk_game_row_day(std::time_t when, std::time_t now);
// The heading and the rows of `games` from `first` on, the row `chosen`
// (0 .. 4; another value none) lit; the hints and the notice under them.
// The columns stand as laid out for English unless a language's widest
// texts of the list overflow them.
zk_text_list menu_yourgames_rows(const std::vector<zk_game_row> &games, size_t first, int32_t chosen,
                                 std::time_t now);
