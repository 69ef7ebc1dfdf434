// The simulator's level: read from a level source or a level data file and
// put into the game record as zk_load_level does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sim_level {
    uint8_t size = 0;
    uint8_t clock = 0;           // the level's own clock byte
    uint8_t quota = 0;           // base quota
    std::vector<uint8_t> cells;  // N^3 kinds, plane by plane, x + row * N
};

// Reads `path` (.lvl, or level `index` of a .dat). On failure returns false
// with a message that names the file (and line).
bool sim_level_read(const std::string &path, int index, sim_level *out, std::string *error);

// Replaces zk_game.level with the level and sets clock and quota for the
// level number and difficulty in zk_game. 1 on success, 0 on failure.
int sim_level_install(const sim_level &level);
