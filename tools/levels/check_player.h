// The checker's greedy player: plays one level through the real play
// controller and cube pass, pressing the buttons a player would as fast as the
// game takes them, and searches turns and swaps greedily (one move ahead, two
// when no single move destroys anything). Also what every player's play
// comes to (kchk_outcome).
#pragma once

#include <cstdint>
#include <vector>

#include "level_source.h"

struct kchk_budget {
    int max_moves = 40;      // moves the player makes before it lets the clock run out
    int max_swaps = 48;      // swap candidates tried per decision
};

struct kchk_outcome {
    bool set_up = false;     // false when the cube could not be created
    int clock = 0;           // idle seconds the clock gives on that difficulty
    uint32_t quota = 0;      // scaled quota of the level on that difficulty
    uint32_t destroyed = 0;  // blocks destroyed when the level ended
    uint32_t score = 0;      // score after the level end's tally
    int moves = 0;           // moves made
    // Blocks destroyed by the end of each idle second of the clock, in order:
    // what any shorter clock would have left the player with.
    std::vector<uint32_t> by_second;
    bool won() const { return set_up && destroyed >= quota; }
    // Idle seconds the player needed to reach the quota, 0 when it never did.
    int seconds_to_quota() const;
};

// Plays `level` as level `level_no` on `difficulty` (1 easy, 2 normal, 3 hard)
// until the idle clock runs out, then lets the tally finish.
kchk_outcome kchk_play(const klv_level &level, int level_no, int difficulty,
                       const kchk_budget &budget);
