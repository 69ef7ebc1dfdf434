// kestrix-levels check: validates levels and proves each one winnable on
// easy, normal and hard with the checker's player.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "check_player.h"
#include "level_source.h"

// One level to check: where it came from and the number it is played as.
struct kchk_entry {
    std::string name;   // file name, or "FILE.dat: level K"
    int level_no = 1;
    klv_level level;
};

// Every level of a level data file, numbered as in the file; false with a
// message on stderr when the file or a level in it cannot be read.
bool kchk_read_dat(const std::string &path, std::vector<kchk_entry> *out);

// The level number a source file stands for: the number its file name
// starts with ("07-....lvl" is level 7), else `fallback`.
int kchk_level_number(const std::string &path, int fallback);

// What can be said without playing: an empty string when the level is
// sound, else why it is not (size, kinds, quota).
std::string kchk_validate(const klv_level &level);

// Checks every entry and prints one line per level to `out`; 0 when every
// level is sound and won on every difficulty, 1 otherwise.
int kchk_run(const std::vector<kchk_entry> &entries, const kchk_budget &budget, FILE *out);
