/*
 * Builds, clears and frees the cube, and reads or writes single cells of it. A level owns its
 * array of planes and each plane owns one flat block array; the plane's pointer back to its level
 * is where clearing gets the edge length. zk_level_setup puts a finished cube into zk_game.level,
 * and the cell functions all reach their block through zk_block_at, so they share one bounds
 * check.
 */
#include "game/level.h"

#include <cstdlib>
#include <cstring>

#include "game/game.h"

zk_plane *create_zk_plane(uint8_t size)
{
    zk_plane *plane = static_cast<zk_plane *>(std::malloc(sizeof(zk_plane)));
    if (!plane)
        return nullptr;
    const size_t cells = static_cast<size_t>(size) * size;
    // calloc of zero cells may hand back NULL; one spare cell keeps a
    // size-0 plane distinguishable from a failed allocation.
    plane->blocks = static_cast<zk_block *>(std::malloc((cells ? cells : 1) * sizeof(zk_block)));
    if (!plane->blocks) {
        std::free(plane);
        return nullptr;
    }
    // Blocks, flags, angle and rot_dir are still uninitialised here, and clear_zk_plane skips a
    // plane without a level, so the caller must set the level and then clear.
    plane->level = nullptr;
    return plane;
}

void destroy_zk_plane(zk_plane *plane)
{
    if (!plane)
        return;
    std::free(plane->blocks);
    std::free(plane);
}

void clear_zk_plane(zk_plane *plane)
{
    if (!plane || !plane->level)
        return;
    const size_t n = plane->level->size;
    std::memset(plane->blocks, 0, n * n * sizeof(zk_block));
    plane->flags = 0;
    plane->angle = 0.0f;
    plane->rot_dir = 0;
}

zk_level *create_zk_level(uint8_t size)
{
    zk_level *level = static_cast<zk_level *>(std::malloc(sizeof(zk_level)));
    if (!level)
        return nullptr;
    level->planes = nullptr;
    level->size = size;
    level->busy = 0;
    level->block_count = static_cast<uint32_t>(size) * size * size;
    // The selector starts in the middle: size 5 gives 2, and even size 255 gives 127, which still
    // fits the signed byte.
    level->sel_plane = static_cast<int8_t>(size / 2);
    level->sel_col = static_cast<int8_t>(size / 2);
    level->sel_x = level->sel_x_target = 0.0f;
    level->sel_y = level->sel_y_target = 0.0f;
    level->sel_z = level->sel_z_target = 0.0f;

    // Zeroed pointers let destroy_zk_level run on a half-built level, since planes not yet created
    // are NULL and are skipped.
    level->planes = static_cast<zk_plane **>(std::calloc(size ? size : 1, sizeof(zk_plane *)));
    if (!level->planes) {
        destroy_zk_level(level);
        return nullptr;
    }
    for (int p = 0; p < size; p++) {
        level->planes[p] = create_zk_plane(size);
        if (!level->planes[p]) {
            destroy_zk_level(level);
            return nullptr;
        }
        level->planes[p]->level = level;
    }
    clear_zk_level(level);
    return level;
}

void destroy_zk_level(zk_level *level)
{
    if (!level)
        return;
    if (level->planes) {
        for (int p = 0; p < level->size; p++)
            destroy_zk_plane(level->planes[p]);
        std::free(level->planes);
    }
    std::free(level);
}

void clear_zk_level(zk_level *level)
{
    if (!level || !level->planes)
        return;
    for (int p = 0; p < level->size; p++)
        clear_zk_plane(level->planes[p]);
}

int zk_level_setup(uint8_t size)
{
    zk_level *level = create_zk_level(size);
    if (!level)
        return 0;
    // The old cube goes only once the new one exists, so a failed allocation leaves the current
    // level in place. Plane and block pointers taken from the old cube dangle after this.
    destroy_zk_level(zk_game.level);
    zk_game.level = level;
    return 1;
}

zk_block *zk_block_at(zk_level *level, int x, int plane, int row)
{
    if (!level || !level->planes)
        return nullptr;
    const int n = level->size;
    if (x < 0 || x >= n || plane < 0 || plane >= n || row < 0 || row >= n)
        return nullptr;
    zk_plane *p = level->planes[plane];
    if (!p)
        return nullptr;
    // Rows lie one after another: with n = 5, x = 2 and row = 3 give element 17.
    return &p->blocks[x + row * n];
}

int zk_get_tex(zk_level *level, int x, int plane, int row)
{
    const zk_block *b = zk_block_at(level, x, plane, row);
    return b ? b->tex : 0;
}

void zk_set_tex(zk_level *level, int x, int plane, int row, int tex)
{
    zk_block *b = zk_block_at(level, x, plane, row);
    if (b)
        b->tex = static_cast<uint8_t>(tex);
}

int zk_is_death(zk_level *level, int x, int plane, int row)
{
    const zk_block *b = zk_block_at(level, x, plane, row);
    // Nonzero while either field is set; an empty cell gives 0 whatever its fields hold.
    return (b && b->tex) ? b->dying + b->death_timer : 0;
}

int zk_is_fall(zk_level *level, int x, int plane, int row)
{
    const zk_block *b = zk_block_at(level, x, plane, row);
    return (b && b->tex) ? b->fall_dist + b->fall_timer : 0;
}

int zk_block_seethru(zk_level *level, int x, int plane, int row)
{
    if (!level)
        return 1;
    const int last = level->size - 1;
    // The shell counts before its contents do: at size 3 only cell (1, 1, 1) gets past this test.
    if (x <= 0 || plane <= 0 || row <= 0 || x >= last || plane >= last || row >= last)
        return 1;
    const zk_block *b = zk_block_at(level, x, plane, row);
    if (!b)
        return 1;
    if (b->dying || level->planes[plane]->rot_dir)
        return 1;
    return b->tex ? 0 : 1;
}
