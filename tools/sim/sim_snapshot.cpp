#include "sim_snapshot.h"

#include "engine/system.h"
#include "flow/flow.h"
#include "frontend/globals.h"
#include "game/game.h"
#include "sim.h"

void sim_save(sim_snapshot *out)
{
    const zk_level *level = zk_game.level;
    const int n = level->size;
    out->planes.resize(n);
    for (int p = 0; p < n; ++p) {
        const zk_plane *plane = level->planes[p];
        out->planes[p].blocks.assign(plane->blocks, plane->blocks + n * n);
        out->planes[p].flags = plane->flags;
        out->planes[p].rot_dir = plane->rot_dir;
        out->planes[p].angle = plane->angle;
    }
    out->busy = level->busy;
    out->sel_plane = level->sel_plane;
    out->sel_col = level->sel_col;
    const float sel[6] = {level->sel_x, level->sel_x_target, level->sel_y,
                          level->sel_y_target, level->sel_z, level->sel_z_target};
    std::copy(sel, sel + 6, out->sel);

    out->combo = zk_game.combo;
    out->bonus = zk_game.bonus;
    out->destroyed = zk_game.destroyed;
    out->quota = zk_game.quota;
    out->score = zk_game.score;
    out->score_pending = zk_game.score_pending;
    out->level_no = zk_game.level_no;
    out->combo_ticks = zk_game.combo_ticks;
    out->clock_ticks = zk_game.clock_ticks;
    out->clock = zk_game.clock;
    out->clock_start = zk_game.clock_start;
    out->difficulty = zk_game.difficulty;
    out->pick_col = zk_game.pick_col;
    out->pick_plane = zk_game.pick_plane;
    out->continues = zk_game.continues;
    out->play_state = zk_game.play_state;

    out->level_zoom = flow.level_zoom;
    out->end_spin = flow.end_spin;
    out->view_dist = flow.view_dist;
    out->start_score = flow.start_score;
    out->menu_fx = menu_fx;
    out->fadea = fadea;
    out->anim_phase = mwk_system.anim_phase;
    out->time_fx = time_fx;
    out->combo_fx = combo_fx;
    out->bonus_fx = bonus_fx;
    out->fxd = fxd;
    out->afm = afm;
    out->comp = comp;
    out->gameover = gameover;
    out->cam = vexil_cam;
    out->loop = sim_loop();
}

void sim_restore(const sim_snapshot &in)
{
    zk_level *level = zk_game.level;
    const int n = level->size;
    for (int p = 0; p < n; ++p) {
        zk_plane *plane = level->planes[p];
        std::copy(in.planes[p].blocks.begin(), in.planes[p].blocks.end(), plane->blocks);
        plane->flags = in.planes[p].flags;
        plane->rot_dir = in.planes[p].rot_dir;
        plane->angle = in.planes[p].angle;
    }
    level->busy = in.busy;
    level->sel_plane = in.sel_plane;
    level->sel_col = in.sel_col;
    level->sel_x = in.sel[0];
    level->sel_x_target = in.sel[1];
    level->sel_y = in.sel[2];
    level->sel_y_target = in.sel[3];
    level->sel_z = in.sel[4];
    level->sel_z_target = in.sel[5];

    zk_game.combo = in.combo;
    zk_game.bonus = in.bonus;
    zk_game.destroyed = in.destroyed;
    zk_game.quota = in.quota;
    zk_game.score = in.score;
    zk_game.score_pending = in.score_pending;
    zk_game.level_no = in.level_no;
    zk_game.combo_ticks = in.combo_ticks;
    zk_game.clock_ticks = in.clock_ticks;
    zk_game.clock = in.clock;
    zk_game.clock_start = in.clock_start;
    zk_game.difficulty = in.difficulty;
    zk_game.pick_col = in.pick_col;
    zk_game.pick_plane = in.pick_plane;
    zk_game.continues = in.continues;
    zk_game.play_state = in.play_state;

    flow.level_zoom = in.level_zoom;
    flow.end_spin = in.end_spin;
    flow.view_dist = in.view_dist;
    flow.start_score = in.start_score;
    menu_fx = in.menu_fx;
    fadea = in.fadea;
    mwk_system.anim_phase = in.anim_phase;
    time_fx = in.time_fx;
    combo_fx = in.combo_fx;
    bonus_fx = in.bonus_fx;
    fxd = in.fxd;
    afm = in.afm;
    comp = in.comp;
    gameover = in.gameover;
    vexil_cam = in.cam;
    sim_set_loop(in.loop);
}
