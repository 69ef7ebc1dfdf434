/*
 * Each accessor goes through block_at, which gives null for a missing level or plane and for a
 * coordinate outside 0 to size - 1. The readers turn that into 0, and the writer does nothing.
 */
#include "flow/cube_access.h"

static zk_block *block_at(const zk_level *level, int x, int plane, int row)
{
    if (!level || !level->planes)
        return nullptr;
    const int n = level->size;
    if (x < 0 || x >= n || plane < 0 || plane >= n || row < 0 || row >= n)
        return nullptr;
    zk_plane *p = level->planes[plane];
    // Blocks lie row by row: with size 5, x 2 in row 3 is index 2 + 3 * 5 = 17.
    return p && p->blocks ? &p->blocks[x + row * n] : nullptr;
}

int flow_get_tex(const zk_level *level, int x, int plane, int row)
{
    const zk_block *b = block_at(level, x, plane, row);
    return b ? b->tex : 0;
}

void flow_set_tex(zk_level *level, int x, int plane, int row, int tex)
{
    if (zk_block *b = block_at(level, x, plane, row))
        b->tex = static_cast<uint8_t>(tex);
}

int flow_is_death(const zk_level *level, int x, int plane, int row)
{
    const zk_block *b = block_at(level, x, plane, row);
    return b && b->tex ? b->dying + b->death_timer : 0;
}

int flow_is_fall(const zk_level *level, int x, int plane, int row)
{
    const zk_block *b = block_at(level, x, plane, row);
    return b && b->tex ? b->fall_dist + b->fall_timer : 0;
}
