// Quarter turns of a plane and the falls toward the front row.
#include <cstdlib>
#include <memory>

#include "game/cues.h"
#include "game/game.h"
#include "game/rules.h"

namespace {

// Marking a run sets no plane flag, so a plane can read as at rest in the
// pass in which its blocks start dying. Turning it then would leave the fall
// state of the blocks behind them in cells the turn empties, and a block
// landing there later would fall on through the block in front of it.
bool any_block_dying(const zk_plane *plane)
{
    if (!plane->level)
        return false;
    const int cells = plane->level->size * plane->level->size;
    for (int i = 0; i < cells; i++)
        if (plane->blocks[i].dying)
            return true;
    return false;
}

void start_turn(zk_plane *plane, int8_t dir)
{
    if (!plane || plane->flags || any_block_dying(plane))
        return;
    plane->rot_dir = dir;
    plane->angle = 0.0f;
    plane->flags |= ZK_PLANE_ROTATING;
    zk_cue("rotate");
    if (plane->level)
        plane->level->busy = 1;
    zk_game.combo /= 2;
    zk_game.bonus /= 2;
}

// Moves the tex bytes of the plane by a quarter turn; new_at(x, row) gives
// the block-array index the block at (x, row) moves to.
template <typename Target>
void turn_kinds(zk_plane *plane, Target new_at)
{
    if (!plane || !plane->level)
        return;
    const int n = plane->level->size;
    std::unique_ptr<uint8_t[]> scratch(new (std::nothrow) uint8_t[static_cast<size_t>(n) * n + 1]);
    if (!scratch)
        return;  // the turn is lost; the plane stays as it was
    for (int row = 0; row < n; row++)
        for (int x = 0; x < n; x++)
            scratch[new_at(n, x, row)] = plane->blocks[x + row * n].tex;
    for (int i = 0; i < n * n; i++)
        plane->blocks[i].tex = scratch[i];
    zk_plane_fall_update(plane);
}

}  // namespace

void zk_plane_start_rot_cw(zk_plane *plane) { start_turn(plane, -1); }
void zk_plane_start_rot_ccw(zk_plane *plane) { start_turn(plane, +1); }

void zk_plane_rot_cw(zk_plane *plane)
{
    // (x, row) -> column N-1-row, row x
    turn_kinds(plane, [](int n, int x, int row) { return (n - 1 - row) + x * n; });
}

void zk_plane_rot_ccw(zk_plane *plane)
{
    // (x, row) -> column row, row N-1-x
    turn_kinds(plane, [](int n, int x, int row) { return row + (n - 1 - x) * n; });
}

void zk_plane_fall_update(zk_plane *plane)
{
    if (!plane || !plane->level)
        return;
    const int n = plane->level->size;
    bool falling = false;
    for (int x = 0; x < n; x++) {
        int empty_ahead = 0;
        // A block never overtakes the falling block in front of it: when a
        // front cell empties under a column that is already on the move,
        // the blocks behind wait for the one ahead (the lands of a column
        // happen front first, so no landing block can overwrite another).
        int lead_timer = -1;
        for (int row = n - 1; row >= 0; row--) {
            zk_block &b = plane->blocks[x + row * n];
            if (!b.tex) {
                empty_ahead++;
                continue;
            }
            b.fall_dist = static_cast<uint8_t>(empty_ahead);
            if (!b.fall_dist) {
                // A block whose way was filled (a drop into the front cell)
                // is at rest: no timer is left running that would keep it
                // counted as falling for ever.
                b.fall_timer = 0;
                continue;
            }
            falling = true;
            if (lead_timer >= 0 && b.fall_timer > lead_timer)
                b.fall_timer = static_cast<uint8_t>(lead_timer);
            lead_timer = b.fall_timer;
        }
    }
    if (falling) {
        plane->flags |= ZK_PLANE_FALLING;
        plane->level->busy = 1;
    }
}

void zk_level_fall_update(zk_level *level)
{
    if (!level || !level->planes)
        return;
    for (int p = 0; p < level->size; p++)
        zk_plane_fall_update(level->planes[p]);
}
