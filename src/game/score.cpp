#include "game/score.h"

// Placeholder until the scoring rules land.
void zk_score_count_pending() {}
