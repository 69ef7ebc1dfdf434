// Runs of three or more of a kind on the front face: scored, marked, then
// turned into dying blocks.
#include <array>

#include "game/game.h"
#include "game/rules.h"
#include "game/score.h"

namespace {

// One line of the front face, cell 0 first: a plane's front row (x upward)
// or a column down the planes (plane 0 first).
struct front_line {
    int n = 0;
    bool skip_after_breaker = false;  // plane lines pass over the cell after a breaker
    std::array<zk_block *, 256> cells{};
    std::array<bool, 256> breaker{};
};

bool is_picked(int x, int plane)
{
    return zk_game.pick_col == x && zk_game.pick_plane == plane;
}

constexpr int NO_KIND = -1;

void close_run(const front_line &line, int kind, int s, int e)
{
    if (kind <= 0 || e - s < 2)
        return;
    zk_score_destroyed_blocks(static_cast<uint32_t>(e - s + 1));
    for (int i = s; i <= e; i++)
        line.cells[i]->marked = 1;
}

void scan(const front_line &line)
{
    const int n = line.n;
    int kind = NO_KIND, s = 0, e = 0;
    for (int i = 0; i < n; i++) {
        if (line.breaker[i]) {
            close_run(line, kind, s, e);
            kind = NO_KIND;
            if (line.skip_after_breaker) {
                s = e = i + 1;
                i++;
            } else {
                s = e = i;
            }
        } else if (line.cells[i]->tex == kind) {
            e++;
        } else {
            close_run(line, kind, s, e);
            kind = line.cells[i]->tex;
            s = e = i;
        }
        if (e > n - 1)
            e = n - 1;
    }
    close_run(line, kind, s, e);
}

}  // namespace

void zk_plane_killcheck(zk_plane *plane, int plane_index)
{
    if (!plane || !plane->level)
        return;
    const int n = plane->level->size;
    if (plane_index > n)
        return;
    front_line line;
    line.n = n;
    line.skip_after_breaker = true;
    for (int x = 0; x < n; x++) {
        line.cells[x] = &plane->blocks[x + (n - 1) * n];
        line.breaker[x] = is_picked(x, plane_index) || line.cells[x]->dying;
    }
    scan(line);
}

void zk_level_killcheck_col(zk_level *level, int x)
{
    if (!level || !level->planes)
        return;
    const int n = level->size;
    if (x < 0 || x >= n)
        return;
    front_line line;
    line.n = n;
    for (int p = 0; p < n; p++) {
        zk_plane *plane = level->planes[p];
        line.cells[p] = &plane->blocks[x + (n - 1) * n];
        line.breaker[p] = (plane->flags & ZK_PLANE_ROTATING) || is_picked(x, p) ||
                          line.cells[p]->dying;
    }
    scan(line);
}

void zk_level_killcheck_col_all(zk_level *level)
{
    if (!level)
        return;
    for (int x = 0; x < level->size; x++)
        zk_level_killcheck_col(level, x);
    // The level just checked is the one whose marks are turned into deaths,
    // so no mark outlives the check even for a level other than the current.
    zk_level_kill(level);
}

void zk_level_kill(zk_level *level)
{
    if (!level || !level->planes)
        return;
    const int n = level->size;
    for (int p = 0; p < n; p++) {
        for (int x = 0; x < n; x++) {
            zk_block &b = level->planes[p]->blocks[x + (n - 1) * n];
            if (b.marked) {
                b.marked = 0;
                b.dying = 1;
            }
        }
    }
}
