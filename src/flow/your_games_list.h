// The player's kept replays as YOUR GAMES lists them, read from their folder
// whenever the hall of fame's replays are (replay_session_find_hall_replays):
// the hall of fame then knows whether to offer the page.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frontend/your_games.h"

struct your_games_record {
    std::vector<std::string> paths;  // newest first
    std::vector<zk_game_row> rows;   // what each row says, in the same order
    size_t first = 0;                // the game on the page's top row
};

extern your_games_record your_games;

void your_games_refresh();
