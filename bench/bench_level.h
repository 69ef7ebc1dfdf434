// A patterned N-cube entered as level play, for the benchmarks of the flow.
#pragma once

#include <cstdint>

#include "flow/flow.h"
#include "game/game.h"
#include "game/level.h"
#include "game/score.h"

inline void bench_start_level(int n)
{
    zk_level_setup(static_cast<uint8_t>(n));
    for (int p = 0; p < n; ++p)
        for (int k = 0; k < n * n; ++k)
            zk_game.level->planes[p]->blocks[k].tex = static_cast<uint8_t>((k % n + 2 * p + 3 * (k / n)) % 8 + 1);
    zk_game_reset();
    zk_game.difficulty = 2;
    zk_game.clock = 100;  // long enough that the level never ends during a run
    zk_game.play_state = STATE_LEVEL_START;
    level_start_enter();
    zk_game.play_state = STATE_PLAY;
    play_enter();
    flow.level_zoom = 1.0f;
}
