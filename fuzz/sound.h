// Playing a cue made from an input through the audio manager, as the game
// plays its cues by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes the input as `path` (the cue "cue" of the pool's folder), plays the
// cue by name, polls the manager, then ends the manager as at shutdown.
void fuzz_play_cue(uint8_t pool, const std::string &path, const uint8_t *data, size_t size);
