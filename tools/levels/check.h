// kestrix-levels check: validates levels and proves each one winnable on
// easy, normal and hard by the checker's players that must win it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "check_paced.h"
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

// The players of the check: the greedy searcher, then the paced players of
// kchk_paces in their order.
enum {
    KCHK_PLAYER_GREEDY,
    KCHK_PLAYER_BEGINNER,
    KCHK_PLAYER_HUMAN,
    KCHK_PLAYER_FAST,
    KCHK_PLAYERS,
};
extern const char *const kchk_player_names[KCHK_PLAYERS];

// The levels a slow beginner must win on easy: the first ones, which teach.
enum { KCHK_BEGINNER_LEVELS = 5 };

// Whether `player` must win level `level_no` on `difficulty`: the greedy
// player everywhere, the beginner the first levels on easy, the human-paced
// player easy and normal, the fast human-paced player hard.
bool kchk_required(int player, int difficulty, int level_no);

// One play of the level by `player`; `budget` bounds the greedy search.
kchk_outcome kchk_play_as(int player, const klv_level &level, int level_no, int difficulty,
                          const kchk_budget &budget);

// Checks every entry and prints one line per level and difficulty to `out`:
// the clock and quota, and each player's blocks destroyed with the idle
// seconds it needed for the quota; 0 when every level is sound and won on
// every difficulty by every player that must win it, 1 otherwise.
int kchk_run(const std::vector<kchk_entry> &entries, const kchk_budget &budget, FILE *out);
