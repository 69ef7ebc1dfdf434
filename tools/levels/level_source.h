// Level sources (*.lvl): parsing with file:line errors, validation, and the
// conversion to and from the byte string of a level object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum {
    KLV_MIN_BASE_QUOTA = 1,    // a quota of 0 asks nothing of the player
    KLV_MAX_BASE_QUOTA = 102,  // 102 x 2.5 is the largest quota that fits a byte
    KLV_MAX_CLOCK = 127,       // the game holds the clock in a signed byte
};

struct klv_level {
    uint8_t size = 0;            // N
    uint8_t clock = 0;           // the level's own clock byte
    uint8_t quota = 0;           // base quota
    std::vector<uint8_t> cells;  // N^3 kinds, plane by plane, x + row * N
    std::string hint;            // shown under the level banner; may be empty
};

// Parses one level source; `name` is used in messages ("name:line: what").
bool klv_parse(const std::string &text, const std::string &name, klv_level *out,
               std::string *error);
bool klv_parse_file(const std::string &path, klv_level *out, std::string *error);

// The canonical source text of a level: what `dump` prints.
std::string klv_format(const klv_level &level);

// Level object bytes: N, clock, quota, then the cells, then (only when the
// level has a hint) the hint's length and characters.
std::vector<uint8_t> klv_encode(const klv_level &level);
// Checks length, N, kinds and hint; `what` names the object in the message.
bool klv_decode(const uint8_t *data, size_t size, const std::string &what, klv_level *out,
                std::string *error);
