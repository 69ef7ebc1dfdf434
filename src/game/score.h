// Scoring: every point passes through zk_score_add; pending points roll into
// the shown score on the 60 Hz timer.
#pragma once

#include <cstdint>

void zk_score_add(int32_t points);
// points x the difficulty factor, truncated, as zk_score_add adds them
// (without the bonus share); points must be positive.
uint32_t zk_score_scaled(int32_t points);
void zk_score_destroyed_blocks(uint32_t n);
void zk_score_combo_bonus(uint32_t n);
void zk_score_reset();
void zk_game_reset();

// One step of counting pending points into the score (60 Hz timer thread).
void zk_score_count_pending();

// The score pair read and written whole, safe against the timer's transfer.
uint32_t zk_score_total();                 // score plus pending points
void zk_score_set(uint32_t score);         // shown score; pending points kept
