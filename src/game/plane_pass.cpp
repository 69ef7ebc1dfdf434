// The cube pass: with ZK_UPDATE one step of every turn, fall and death (no
// OpenGL call on that side), with ZK_DRAW the blocks as they stood before
// their own step.
#include <GL/gl.h>

#include "game/draw.h"
#include "game/game.h"
#include "game/particles.h"
#include "game/rules.h"

namespace {

// A quarter turn takes 90 passes of one degree. On the last one the angle returns to 0 as the
// blocks are permuted, so the picture does not jump. The rotating flag is still raised in that
// pass, so the search for runs waits for the next.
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
        zk_sfx("explode");
        // The dead cell is emptied first, so this call finds the gap when it works out the falls.
        zk_plane_fall_update(plane);
    }
    plane->flags |= ZK_PLANE_DYING;
    plane->level->busy = 1;
}

// Falling means moving toward the front, to higher rows: in a cube of size 4, a block at row 1
// with fall_dist 2 stays in its cell for 51 steps, then its kind is written to row 3.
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
        // b is the source cell itself, so its kind must be copied out before this.
        b = zk_block{};
    }
    plane->flags |= ZK_PLANE_FALLING;
    plane->level->busy = 1;
}

}  // namespace

void zk_level_updatedraw(zk_level *level, float scale, int8_t mode)
{
    if (!level || !level->planes)
        return;
    const float b = 3.0f * scale;
    const int n = level->size;
    if (mode & ZK_UPDATE)
        level->busy = 0;
    if (mode & ZK_DRAW)
        zk_block_draw_batch_begin();
    // Heights are centred on zero with plane 0 on top: size 3 at scale 1 gives 6, 0 and -6.
    for (int p = 0; p < n; p++)
        zk_plane_updatedraw(level->planes[p], p, (0.0f - b) + (n * b * 2.0f) / 2.0f - 2.0f * p * b,
                            scale, mode);
    if (mode & ZK_DRAW) {
        zk_block_draw_batch_end();
        if (zk_game.play_state == STATE_PLAY)
            zk_level_draw_selector(level, scale);
        // Particles blend with depth testing off, so blocks drawn later would cover them.
        zk_particles_draw();
    }
}

void zk_plane_updatedraw(zk_plane *plane, int p, float y, float scale, int8_t mode)
{
    if (!plane || !plane->level)
        return;
    zk_level *level = plane->level;
    const int n = level->size;
    int8_t was_busy = 0;
    if (mode & ZK_UPDATE) {
        // Kept before clearing, because only the change from busy to idle starts a search.
        was_busy = plane->flags;
        plane->flags = 0;
        turn_step(plane);
    }
    if (mode & ZK_DRAW)
        glRotatef(plane->angle, 0.0f, 1.0f, 0.0f);

    for (int x = 0; x < n; x++) {
        // Front to back: a landing block lands on a cell already visited in
        // this pass, so it is neither moved nor drawn twice.
        for (int row = n - 1; row >= 0; row--) {
            zk_block &b = plane->blocks[x + row * n];
            if (!b.tex)
                continue;
            if (mode & ZK_DRAW) {
                float wx, wy, wz;
                zk_block_world(level, x, p, row, scale, &wx, &wy, &wz);
                const uint8_t faces = zk_block_faces(level, x, p, row, scale);
                zk_block_draw_shown(wx, y, wz, b.tex, b.death_timer, faces,
                                    faces & ~zk_block_buried_faces(level, x, p, row, scale));
            }
            if (mode & ZK_UPDATE) {
                death_step(plane, b);
                fall_step(plane, x, row, b);
            }
        }
    }

    if ((mode & ZK_UPDATE) && was_busy && !plane->flags) {
        // Just come to rest: look for runs.
        zk_plane_killcheck(plane, p);
        // The plane's row is only marked so far. Dying blocks break runs, so deaths wait until the
        // columns are searched too, and a block can count in both directions.
        zk_level_killcheck_col_all(level);
        zk_level_kill(level);
    }
    // Undoes the rotation by reversing the axis, leaving the matrix ready for the next plane.
    if (mode & ZK_DRAW)
        glRotatef(plane->angle, 0.0f, -1.0f, 0.0f);
}
