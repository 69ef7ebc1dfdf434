// Points: the difficulty factor, the bonus share, runs and combos, and the
// roll of pending points into the shown score.
#include "game/score.h"

#include <mutex>

#include "game/awards.h"
#include "game/game.h"
#include "game/level.h"

namespace {

// Guards the pair (score, score_pending): the 60 Hz timer thread moves points
// from one to the other while the main loop adds to the pending side.
std::mutex score_lock;

// A share of the bonus pool rides on every addition; it grows toward the
// last level. Past the last level the divisor runs out and there is no share.
uint32_t bonus_share()
{
    const uint32_t divisor = static_cast<uint32_t>(ZK_LAST_LEVEL + 1 - zk_game.level_no);
    if (divisor == 0)
        return 0;
    return zk_game.bonus / divisor * 10;
}

}  // namespace

// The factor as the nearest double, applied in extended precision and then
// truncated: on hard 300 gives 359, because that double lies below 1.2.
uint32_t zk_score_scaled(int32_t points)
{
    double factor;
    switch (zk_game.difficulty) {
    case 1: factor = 0.5; break;
    case 2: factor = 0.8; break;
    case 3: factor = 1.2; break;
    default: return static_cast<uint32_t>(points);
    }
    const long double product = static_cast<long double>(points) * static_cast<long double>(factor);
    return static_cast<uint32_t>(static_cast<int64_t>(product));
}

void zk_score_add(int32_t points)
{
    if (points <= 0)
        return;
    const uint32_t add = zk_score_scaled(points) + bonus_share();
    std::lock_guard<std::mutex> hold(score_lock);
    zk_game.score_pending += add;
}

void zk_score_destroyed_blocks(uint32_t n)
{
    const int32_t size = zk_game.level ? zk_game.level->size : 0;
    const int32_t small = 9 - size;
    const int32_t count = static_cast<int32_t>(n);
    zk_score_add(count * 100);
    zk_score_add(small * small * count * 20);
    zk_score_add(zk_game.level_no * zk_game.level_no * count);
    zk_game.destroyed += n;
    if (zk_game.combo != 0)
        zk_score_combo_bonus(n);
    else if (count - 2 > 0)
        zk_score_combo_bonus(n - 2);
}

void zk_score_combo_bonus(uint32_t n)
{
    zk_game.bonus += n;
    zk_game.combo += n;
    zk_game.combo_ticks = 0;
}

void zk_score_reset()
{
    {
        std::lock_guard<std::mutex> hold(score_lock);
        zk_game.score = 0;
        zk_game.score_pending = 0;
    }
    zk_game.bonus = 0;
    zk_game.combo = 0;
    zk_game.combo_ticks = 0;
    zk_game.destroyed = 0;
    zk_game.quota = 0;
}

void zk_game_reset()
{
    zk_score_reset();
    zk_game.pick_col = -1;
    zk_game.pick_plane = -1;
    zk_game.level_no = 1;
    zk_game.continues = 3;
    zk_game.clock_ticks = 0;
}

void zk_score_count_pending()
{
    std::lock_guard<std::mutex> hold(score_lock);
    const uint32_t pending = zk_game.score_pending;
    if (pending == 0)
        return;
    uint32_t step = pending / 2 + 1;
    if (step > pending)
        step = pending;
    zk_game.score += step;
    zk_game.score_pending -= step;
}

uint32_t zk_score_total()
{
    std::lock_guard<std::mutex> hold(score_lock);
    return zk_game.score + zk_game.score_pending;
}

void zk_score_set(uint32_t score)
{
    std::lock_guard<std::mutex> hold(score_lock);
    zk_game.score = score;
}
