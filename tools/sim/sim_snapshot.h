// A saved game in level play: everything a pass reads or writes, so that a
// player can try a move and go back to where it started.
#pragma once

#include <cstdint>
#include <vector>

#include "flow/flow.h"
#include "world/camera.h"
#include "game/level.h"

struct sim_plane_state {
    std::vector<zk_block> blocks;
    int8_t flags;
    int8_t rot_dir;
    float angle;
};

struct sim_snapshot {
    // The cube (the level record itself stays; only its contents are kept).
    std::vector<sim_plane_state> planes;
    uint8_t busy;
    int8_t sel_plane, sel_col;
    float sel[6];
    // The game record's play values.
    uint32_t combo, bonus, destroyed, quota, score, score_pending;
    int32_t level_no;
    int8_t combo_ticks, clock_ticks, clock, clock_start, difficulty;
    int8_t pick_col, pick_plane, continues, play_state;
    // The flow's values and main's effect timers.
    float level_zoom, end_spin, view_dist, menu_fx, fadea, anim_phase;
    uint32_t start_score;
    uint8_t time_fx, combo_fx, bonus_fx, fxd, afm, comp;
    int32_t gameover;
    vexil_cam_record cam;
    flow_loop loop;
};

// Both work on zk_game.level, which must keep its size in between.
void sim_save(sim_snapshot *out);
void sim_restore(const sim_snapshot &in);
