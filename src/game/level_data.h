// The levels of level.dat: loading one into the game record, and the checks
// and scaling of a level object.
#pragma once

#include <cstddef>
#include <cstdint>

// Loads level `index` of data/level.dat into zk_game: 1 done, 2 no such
// level (past the file's count), 0 the file or the level is unusable.
int zk_load_level(int index);
// How many levels data/level.dat holds that zk_load_level can reach (its
// count, as far as the file holds them); 0 when the file is unusable.
int zk_level_count();

// Clock and quota of level `level_no` on `difficulty` (1 easy, 2 normal,
// 3 hard, anything else keeps the level's own values), ceilings applied.
struct zk_level_limits {
    uint8_t clock;
    uint8_t quota;
};
zk_level_limits zk_level_scale(int level_no, int difficulty, uint8_t clock_byte,
                               uint8_t base_quota);

// Whether a level object of `size` bytes is complete: N >= 1, 3 + N^3 bytes
// (N, clock, quota, the kinds 0..8), then either nothing or the level's hint:
// one byte of length and that many characters (see zk_level_hint_valid).
// Objects without a hint, as every level file had before hints, stay valid.
bool zk_level_object_valid(const uint8_t *data, size_t size);

// Whether `length` characters from `text` may be a hint: 1 to ZK_HINT_MAX
// printable ASCII characters (32..126, those of the game font), with no
// space at either end and never two in a row, so that the source form
// (words joined by single spaces) gives back exactly the same hint.
bool zk_level_hint_valid(const char *text, size_t length);

// The hint of a valid level object: where it starts and its length (0 and
// nullptr when the object has none).
struct zk_level_hint_span {
    const char *text;
    size_t length;
};
zk_level_hint_span zk_level_object_hint(const uint8_t *data, size_t size);

// Puts a level object (size, clock, quota, kinds, hint) into zk_game.level,
// with the clock and quota of level `level_no` at the current difficulty and
// the hint in zk_game.hint. 0, with the current level kept, when the object
// is not a complete level or the cube cannot be made.
int zk_level_install(const uint8_t *data, size_t size, int level_no);
