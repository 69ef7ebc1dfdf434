/*
 * Copies the whole state of a game in play out to a snapshot and back. The live cube keeps its own
 * memory: restoring overwrites the contents of planes and blocks but puts the live pointers back,
 * so one snapshot can be restored many times.
 */
#include "sim_snapshot.h"

#include <algorithm>

#include "engine/system.h"
#include "sim.h"

void sim_save(sim_snapshot *out)
{
    const zk_level *level = zk_game.level;
    const int n = level->size;
    out->level = *level;
    out->planes.resize(n);
    for (int p = 0; p < n; ++p) {
        const zk_plane *plane = level->planes[p];
        out->planes[p].plane = *plane;
        // Copying the plane copies just its pointer to the blocks, so the n * n blocks themselves
        // are saved apart.
        out->planes[p].blocks.assign(plane->blocks, plane->blocks + n * n);
    }
    out->game = zk_game;
    out->flow_values = flow;
    out->screen = zk_screen;
    out->anim_phase = mwk_system.anim_phase;
    out->cam = vexil_cam;
    out->loop = sim_loop();
}

void sim_restore(const sim_snapshot &in)
{
    zk_level *level = zk_game.level;
    const int n = level->size;
    for (int p = 0; p < n; ++p) {
        zk_plane *plane = level->planes[p];
        // Kept aside because the assignment of the whole plane overwrites both pointers with the
        // saved ones.
        zk_block *blocks = plane->blocks;
        zk_level *owner = plane->level;
        *plane = in.planes[p].plane;
        plane->blocks = blocks;
        plane->level = owner;
        std::copy(in.planes[p].blocks.begin(), in.planes[p].blocks.end(), blocks);
    }
    zk_plane **planes = level->planes;
    *level = in.level;
    // The saved record holds the plane array's address from the time of saving; the live one is
    // put back.
    level->planes = planes;

    zk_game_restore(in.game);
    flow = in.flow_values;
    zk_screen = in.screen;
    mwk_system.anim_phase = in.anim_phase;
    vexil_cam = in.cam;
    sim_set_loop(in.loop);
}
