// The checker's human-paced players: they play as a person does, pressing
// one key at a time at a limited rate, pausing to think before each
// decision, and seeing no more than the front face of the cube at rest.
#pragma once

#include "check_player.h"
#include "level_source.h"

struct kchk_pace {
    const char *name;
    int key_ms;            // from one key press to the next
    int think_ms;          // pause before each decision, once the cube is at rest
    int scan_ms_per_cell;  // and this much more for each cell of the front face
};

enum { KCHK_BEGINNER, KCHK_HUMAN, KCHK_FAST, KCHK_PACES };

// The slow beginner, the human-paced player and the fast human-paced player.
extern const kchk_pace kchk_paces[KCHK_PACES];

// Idle ticks of the pause before a decision on a cube of side `n`.
int kchk_think_ticks(const kchk_pace &pace, int n);

// Plays the level in play at `pace` until its idle clock runs out.
void kchk_play_paced_level(const kchk_pace &pace);

// Plays `level` as level `level_no` on `difficulty` at `pace` until the idle
// clock runs out, then lets the tally finish.
kchk_outcome kchk_play_paced(const klv_level &level, int level_no, int difficulty,
                             const kchk_pace &pace);
