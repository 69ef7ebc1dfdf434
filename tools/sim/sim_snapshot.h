// A saved game in level play: everything a pass reads or writes, so that a
// player can try a move and go back to where it started. Each record is kept
// whole, so a field added to one is saved with it.
#pragma once

#include <cstdint>
#include <vector>

#include "flow/flow.h"
#include "frontend/globals.h"
#include "game/game.h"
#include "game/level.h"
#include "world/camera.h"

struct sim_plane_state {
    zk_plane plane;                // its blocks pointer and owner are not restored
    std::vector<zk_block> blocks;
};

struct sim_snapshot {
    // The cube (the level record itself stays, with its planes; only their
    // contents are kept).
    zk_level level{};
    std::vector<sim_plane_state> planes;
    zk_game_record game{};          // restored without what it owns (zk_game_restore)
    flow_record flow_values{};
    zk_screen_record screen{};
    float anim_phase = 0.0f;        // the engine's animation phase, which the passes advance
    vexil_cam_record cam{};
    flow_loop loop;
};

// Both work on zk_game.level, which must keep its size in between.
void sim_save(sim_snapshot *out);
void sim_restore(const sim_snapshot &in);
