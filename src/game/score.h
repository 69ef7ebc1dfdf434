// Scoring: every point passes through zk_score_add; pending points roll into
// the shown score on the 60 Hz timer.
#pragma once

#include <cstdint>

// One step of counting pending points into the score (60 Hz timer thread).
void zk_score_count_pending();
