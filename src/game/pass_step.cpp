// The cube pass: one step of every turn, fall and death. Planes are walked
// top to bottom, blocks column by column from the front row back, and each
// block is taken into the sight record just before its own step, so the
// picture shows every block as it stood when the walk reached it.
#include "game/pass.h"

#include "game/cues.h"
#include "game/game.h"
#include "game/rules.h"

namespace {

void turn_step(zk_plane *plane)
{
    zk_level *level = plane->level;
    if (plane->rot_dir == -1) {
        plane->flags |= ZK_PLANE_ROTATING;
        level->busy = 1;
        plane->angle -= 1.0f;
        if (plane->angle <= -90.0f) {
            plane->angle = 0.0f;
            plane->rot_dir = 0;
            zk_plane_rot_cw(plane);
        }
    }
    if (plane->rot_dir == 1) {
        plane->flags |= ZK_PLANE_ROTATING;
        level->busy = 1;
        plane->angle += 1.0f;
        if (plane->angle >= 90.0f) {
            plane->angle = 0.0f;
            plane->rot_dir = 0;
            zk_plane_rot_ccw(plane);
        }
    }
}

void death_step(zk_plane *plane, zk_block &b)
{
    if (!b.dying)
        return;
    b.death_timer++;
    if (b.death_timer >= ZK_DEATH_PASSES) {
        b = zk_block{};
        zk_cue("explode");
        zk_plane_fall_update(plane);
    }
    plane->flags |= ZK_PLANE_DYING;
    plane->level->busy = 1;
}

void fall_step(zk_plane *plane, int x, int row, zk_block &b)
{
    if (!b.fall_dist)
        return;
    const int n = plane->level->size;
    b.fall_timer++;
    if (b.fall_timer >= ZK_FALL_PASSES) {
        const int dest = row + b.fall_dist;
        if (dest < n)
            plane->blocks[x + dest * n].tex = b.tex;
        b = zk_block{};
    }
    plane->flags |= ZK_PLANE_FALLING;
    plane->level->busy = 1;
}

void begin_sight(const zk_plane *plane, zk_plane_sight *sight)
{
    if (!sight)
        return;
    sight->angle = plane->angle;
    sight->rot_dir = plane->rot_dir;
    sight->blocks.clear();
}

// Walks the blocks of plane p, front row first in each column; `step`
// advances the animations when set.
void walk(zk_plane *plane, int p, zk_plane_sight *sight, bool step)
{
    zk_level *level = plane->level;
    const int n = level->size;
    for (int x = 0; x < n; x++) {
        // Front to back: a landing block lands on a cell already visited in
        // this pass, so it is neither moved nor seen twice.
        for (int row = n - 1; row >= 0; row--) {
            zk_block &b = plane->blocks[x + row * n];
            if (!b.tex)
                continue;
            if (sight)
                sight->blocks.push_back(zk_block_sight_at(level, x, p, row));
            if (step) {
                death_step(plane, b);
                fall_step(plane, x, row, b);
            }
        }
    }
}

void take_level(zk_level *level, zk_level_sight *sight)
{
    if (sight)
        sight->planes.resize(level->size);
}

}  // namespace

void zk_plane_step(zk_plane *plane, int p, zk_plane_sight *sight)
{
    if (!plane || !plane->level)
        return;
    const int8_t was_busy = plane->flags;
    plane->flags = 0;
    turn_step(plane);
    begin_sight(plane, sight);
    walk(plane, p, sight, true);
    if (was_busy && !plane->flags) {
        // Just come to rest: look for runs.
        zk_plane_killcheck(plane, p);
        zk_level_killcheck_col_all(plane->level);
        zk_level_kill(plane->level);
    }
}

void zk_plane_look(zk_plane *plane, int p, zk_plane_sight *sight)
{
    if (!plane || !plane->level || !sight)
        return;
    begin_sight(plane, sight);
    walk(plane, p, sight, false);
}

void zk_level_step(zk_level *level, zk_level_sight *sight)
{
    if (!level || !level->planes)
        return;
    take_level(level, sight);
    level->busy = 0;
    for (int p = 0; p < level->size; p++)
        zk_plane_step(level->planes[p], p, sight ? &sight->planes[p] : nullptr);
}

void zk_level_look(zk_level *level, zk_level_sight *sight)
{
    if (!level || !level->planes || !sight)
        return;
    take_level(level, sight);
    for (int p = 0; p < level->size; p++)
        zk_plane_look(level->planes[p], p, &sight->planes[p]);
}

int zk_block_at_rest(zk_level *level, int x, int p, int row)
{
    if (!level || !level->planes)
        return 0;
    const int n = level->size;
    if (x < 0 || p < 0 || row < 0 || x >= n || p >= n || row >= n)
        return 0;
    const zk_plane *plane = level->planes[p];
    if (!plane || plane->rot_dir != 0 || plane->angle != 0.0f)
        return 0;
    const zk_block *b = zk_block_at(level, x, p, row);
    if (!b || !b->tex || b->fall_dist != 0)
        return 0;
    return !(row == n - 1 && x == zk_game.pick_col && p == zk_game.pick_plane);
}

zk_block_sight zk_block_sight_at(zk_level *level, int x, int p, int row)
{
    zk_block_sight s;
    s.x = static_cast<int8_t>(x);
    s.row = static_cast<int8_t>(row);
    if (const zk_block *b = zk_block_at(level, x, p, row))
        s.block = *b;
    struct side {
        uint8_t face;
        int dx, dp, drow;
    };
    static const side sides[] = {{ZK_FACE_FRONT, 0, 0, 1},  {ZK_FACE_BACK, 0, 0, -1},
                                 {ZK_FACE_LEFT, -1, 0, 0},  {ZK_FACE_RIGHT, 1, 0, 0},
                                 {ZK_FACE_TOP, 0, -1, 0},   {ZK_FACE_BOTTOM, 0, 1, 0}};
    for (const side &d : sides) {
        if (zk_block_seethru(level, x + d.dx, p + d.dp, row + d.drow))
            s.seethru |= d.face;
        if (zk_block_at_rest(level, x + d.dx, p + d.dp, row + d.drow))
            s.at_rest |= d.face;
    }
    if (zk_block_at_rest(level, x, p, row))
        s.at_rest |= ZK_SIGHT_SELF;
    return s;
}
