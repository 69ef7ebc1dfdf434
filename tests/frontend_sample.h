// A game record, the flow's globals and a small cube as the front-end tests
// and benchmarks set them up, without the rules or the resource files.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/system.h"
#include "frontend/globals.h"
#include "game/game.h"
#include "game/level.h"
#include "video/frame_stats.h"

struct frontend_sample_game {
    int8_t state = STATE_PLAY;
    uint32_t score = 1234;
    uint32_t score_pending = 0;
    int32_t level_no = 7;
    uint32_t destroyed = 10;
    uint32_t quota = 30;
    uint32_t combo = 0;
    uint32_t bonus = 0;
    int8_t combo_ticks = 30;
    int8_t clock_ticks = 30;
    int8_t clock = 5;
    int8_t difficulty = 2;
    int8_t continues = 3;
};

inline void frontend_load_game(const frontend_sample_game &g)
{
    zk_game.play_state = g.state;
    zk_game.level = nullptr;
    zk_game.score = g.score;
    zk_game.score_pending = g.score_pending;
    zk_game.level_no = g.level_no;
    zk_game.destroyed = g.destroyed;
    zk_game.quota = g.quota;
    zk_game.combo = g.combo;
    zk_game.bonus = g.bonus;
    zk_game.combo_ticks = g.combo_ticks;
    zk_game.clock_ticks = g.clock_ticks;
    zk_game.clock = g.clock;
    zk_game.difficulty = g.difficulty;
    zk_game.continues = g.continues;
    zk_game.pick_col = zk_game.pick_plane = -1;
    zk_frame.tris = 0;
}

// Every timer, menu variable and flag of the flow at 0, the name empty,
// comp 1 (an ordinary level), the animation phase and wave at 0.
inline void frontend_reset_flow_globals()
{
    time_fx = combo_fx = bonus_fx = fxd = afm = 0;
    menu_sel = menu_ofs = menu_sys = menu_dir = menu_tar = 0;
    menu_fx = 0.0f;
    gameover = pauseexit = 0;
    comp = 1;
    std::memset(hien, 0, sizeof hien);
    mwk_system.anim_phase = 0.0f;
    mwk_system.wave_amplitude = 0.0f;
}

// An n x n x n cube of empty cells, owned here; block (x, plane, row).
struct frontend_sample_cube {
    std::vector<zk_block> blocks;
    std::vector<zk_plane> planes;
    std::vector<zk_plane *> plane_ptrs;
    zk_level level{};

    explicit frontend_sample_cube(int n)
        : blocks(n * n * n, zk_block{}), planes(n), plane_ptrs(n)
    {
        for (int p = 0; p < n; ++p) {
            planes[p].blocks = &blocks[p * n * n];
            plane_ptrs[p] = &planes[p];
        }
        level.planes = plane_ptrs.data();
        level.size = static_cast<uint8_t>(n);
    }

    zk_block &at(int x, int plane, int row) { return planes[plane].blocks[x + row * level.size]; }
};

// A game deep in a level with everything on show: pending points, a quota
// beaten, a combo and a bonus running, the first ticks of an idle second.
inline frontend_sample_game frontend_busy_game(int8_t state)
{
    frontend_sample_game g;
    g.state = state;
    g.score = 123456;
    g.score_pending = 40;
    g.level_no = 12;
    g.destroyed = 47;
    g.quota = 40;
    g.combo = 6;
    g.bonus = 9;
    g.combo_ticks = 4;
    g.clock_ticks = 4;
    g.clock = 3;
    g.difficulty = 3;
    g.continues = 2;
    return g;
}
