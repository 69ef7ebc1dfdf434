/*
 * Turns a level's results into points, computing in 64 bits and clamping the variable awards to 0
 * .. INT32_MAX.
 */
#include "game/awards.h"

namespace {

int32_t held(int64_t points) { return static_cast<int32_t>(points > INT32_MAX ? INT32_MAX : points < 0 ? 0 : points); }

}  // namespace

bool zk_level_is_last(int32_t level_no) { return level_no == ZK_LAST_LEVEL; }

bool zk_game_cleared(int32_t level_no) { return level_no > ZK_LAST_LEVEL; }

int32_t zk_award_overkill(uint32_t destroyed, uint32_t quota)
{
    // Widened before subtracting, so a shortfall goes negative instead of wrapping: 40 destroyed
    // of 50 gives -300, held at 0.
    return held((static_cast<int64_t>(destroyed) - quota) * ZK_OVERKILL_POINTS);
}

int32_t zk_award_completion(bool last_level) { return last_level ? 10 * ZK_COMPLETION_POINTS : ZK_COMPLETION_POINTS; }

int32_t zk_award_modifier(uint32_t bonus) { return held(static_cast<int64_t>(bonus) * ZK_MODIFIER_POINTS); }
