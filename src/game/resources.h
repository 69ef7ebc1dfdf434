// Game resources: system.dat with the font and pictures, level.dat with the levels.
#pragma once

#include <cstddef>
#include <cstdint>

struct DATAFILE;

int zk_init();
void zk_exit();
int zk_load_level(int index);

// data/system.dat, checked and loaded, when it holds the font and the three
// pictures; NULL otherwise. zk_init's reading of the file, without OpenGL.
DATAFILE *zk_load_system_data();

// Clock and quota of level `level_no` on `difficulty` (1 easy, 2 normal,
// 3 hard, anything else keeps the level's own values), ceilings applied.
struct zk_level_limits {
    uint8_t clock;
    uint8_t quota;
};
zk_level_limits zk_level_scale(int level_no, int difficulty, uint8_t clock_byte,
                               uint8_t base_quota);

// Whether a level object of `size` bytes is complete: N >= 1, 3 + N^3 bytes,
// every kind 0..8.
bool zk_level_object_valid(const uint8_t *data, size_t size);

// Puts a level object (size, clock, quota, kinds) into zk_game.level with the
// clock and quota of level `level_no` at the current difficulty. 0, with the
// current level kept, when the object is not a complete level or the cube
// cannot be made.
int zk_level_install(const uint8_t *data, size_t size, int level_no);
