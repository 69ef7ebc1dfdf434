// What every checker player does alike: reads the front face, finds the
// swaps that line up three on it, waits for the cube and presses buttons,
// all through the headless play of kestrix-sim.
#pragma once

#include <cstdint>
#include <vector>

#include "check_player.h"

// Passes allowed for one wait (a long chain on a 9 cube needs a few thousand).
const long KCHK_WAIT_LIMIT = 20000;

enum kchk_move_kind { KCHK_MOVE_CW, KCHK_MOVE_CCW, KCHK_MOVE_SWAP };

struct kchk_move {
    kchk_move_kind kind;
    int col, plane;    // the turned plane, or the picked block
    int col2, plane2;  // where the picked block is dropped
};

// Enters play of `level` as the checker's players do; fills in the clock and
// quota of `out`, false when the cube cannot be set up.
bool kchk_start(const klv_level &level, int level_no, int difficulty, kchk_outcome *out);

int kchk_cube_size();
bool kchk_in_play();
// A move can start: play is on, the zoom-in is over and nothing moves.
bool kchk_ready();
// Idle ticks left before the clock runs out.
int kchk_idle_left();
// Passes without input until the cube is ready for the next move or play
// ends; notes each idle second in `out` when given.
void kchk_settle(kchk_outcome *out = nullptr);
// One pass with `buttons` down; notes an idle second that runs out in `out`.
void kchk_step(uint32_t buttons, kchk_outcome *out);

// Forward distance from `from` to `to` on a wrapping axis of n cells, and
// the shorter of both ways round.
int kchk_ahead(int from, int to, int n);
int kchk_axis_distance(int from, int to, int n);

// The kinds of the front face, plane by plane: face[plane * n + col].
std::vector<int> kchk_front_face();
// Cells of the face that lie in a run of three or more of a kind along a
// plane's row or down a column.
int kchk_run_cells(const std::vector<int> &face, int n);
// Picks and drops on `face` that line up three of a kind on one of the
// lines through either cell, at most `limit` of them, in face order.
std::vector<kchk_move> kchk_swap_candidates(const std::vector<int> &face, int n, int limit);

// Plays on until the clock runs out and the level end's tally is complete,
// then fills in the outcome's results.
void kchk_finish_level(kchk_outcome *out);
