// The simulator's level: read from a level source or a level data file and
// put into the game record as zk_load_level does.
#pragma once

#include <string>

#include "level_source.h"

// Reads `path`: a level source (.lvl), or level `index` of a level data file
// (.dat). On failure returns false with a message that names the file.
bool sim_level_read(const std::string &path, int index, klv_level *out, std::string *error);

bool sim_level_is_data_file(const std::string &path);

// Replaces zk_game.level with the level, and sets the clock and quota for
// zk_game's level number and difficulty. 1 on success, 0 on failure.
int sim_level_install(const klv_level &level);
