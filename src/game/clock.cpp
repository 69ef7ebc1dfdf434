/*
 * Counts idle steps, sixty to a clock second, and times the combo with a counter of its own, which
 * the cash-out tests and resets.
 */
#include "game/clock.h"

#include "game/game.h"
#include "game/level.h"
#include "game/score.h"

void zk_clock_idle_tick()
{
    if (zk_game.level && !zk_game.level->busy) {
        if (zk_game.combo || zk_game.bonus)
            zk_game.combo_ticks++;
        zk_game.clock_ticks++;
    }
    if (zk_game.clock_ticks > 59) {
        zk_game.clock_ticks -= 60;
        if (zk_game.clock > 0)
            zk_game.clock--;
        if (zk_game.clock < 1) {
            zk_game.clock = 0;
            zk_game.play_state = STATE_LEVEL_END;
        }
    }
}

void zk_combo_cash_out()
{
    if (zk_game.combo_ticks <= 59)
        return;
    if (zk_game.bonus != 0)
        zk_game.bonus--;
    // A bonus of 3 drops to 2, but 2 drops straight to 0.
    if (zk_game.bonus < 2)
        zk_game.bonus = 0;
    zk_game.combo_ticks = 0;
    // A combo of 4 on level 3 scores 1200.
    if (zk_game.combo > 3)
        zk_score_add(static_cast<int32_t>(zk_game.combo * zk_game.level_no * 100));
    zk_game.combo = 0;
}
