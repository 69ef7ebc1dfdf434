// The checker's player: plays one level through the real play controller
// and cube pass, pressing the buttons a player would, and searches turns and
// swaps greedily (one move ahead, two when no single move destroys anything).
#pragma once

#include <cstdint>

#include "level_source.h"

struct kchk_budget {
    int max_moves = 40;      // moves the player makes before it lets the clock run out
    int max_swaps = 48;      // swap candidates tried per decision
};

struct kchk_outcome {
    bool set_up = false;     // false when the cube could not be created
    uint32_t quota = 0;      // scaled quota of the level on that difficulty
    uint32_t destroyed = 0;  // blocks destroyed when the level ended
    uint32_t score = 0;      // score after the level end's tally
    int moves = 0;           // moves made
    bool won() const { return set_up && destroyed >= quota; }
};

// Plays `level` as level `level_no` on `difficulty` (1 easy, 2 normal, 3 hard)
// until the idle clock runs out, then lets the tally finish.
kchk_outcome kchk_play(const klv_level &level, int level_no, int difficulty,
                       const kchk_budget &budget);
