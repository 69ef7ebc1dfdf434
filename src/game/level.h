// The cube: a level of N planes, each of N x N blocks. Blocks are addressed
// (x, plane, row); plane 0 is the top, row N-1 the front row.
#pragma once

#include <cstdint>

enum : int8_t {
    ZK_PLANE_FALLING = 1,
    ZK_PLANE_ROTATING = 2,
    ZK_PLANE_DYING = 4,
};

struct zk_block {
    uint8_t tex;          // 0 empty, 1..8 block kinds
    uint8_t dying;
    uint8_t death_timer;
    uint8_t fall_dist;
    uint8_t fall_timer;
    uint8_t marked;
};
static_assert(sizeof(zk_block) == 6, "a block is six bytes");

struct zk_level;

struct zk_plane {
    zk_block *blocks;     // N x N, element x + row * N
    zk_level *level;      // owner, not owned
    int8_t flags;
    int8_t rot_dir;       // -1 clockwise, +1 counter-clockwise, 0 none
    float angle;          // degrees
};

struct zk_level {
    zk_plane **planes;
    uint8_t size;
    uint8_t busy;
    int8_t sel_plane;
    int8_t sel_col;
    float sel_x, sel_x_target;
    float sel_y, sel_y_target;
    float sel_z, sel_z_target;
    uint32_t block_count;
};

zk_plane *create_zk_plane(uint8_t size);
void destroy_zk_plane(zk_plane *plane);
void clear_zk_plane(zk_plane *plane);
zk_level *create_zk_level(uint8_t size);
void destroy_zk_level(zk_level *level);
void clear_zk_level(zk_level *level);
int zk_level_setup(uint8_t size);

// Single blocks. A NULL level or a coordinate outside the cube is an absent
// block: reads give the out-of-range result, writes change nothing.
int zk_get_tex(zk_level *level, int x, int plane, int row);
void zk_set_tex(zk_level *level, int x, int plane, int row, int tex);
int zk_is_death(zk_level *level, int x, int plane, int row);
int zk_is_fall(zk_level *level, int x, int plane, int row);

// The cell at (x, plane, row), or NULL outside the cube.
zk_block *zk_block_at(zk_level *level, int x, int plane, int row);

// 1 when a face turned toward this position must be drawn: the outer shell,
// dying blocks, turning planes and empty cells let the view through.
int zk_block_seethru(zk_level *level, int x, int plane, int row);
