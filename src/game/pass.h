// The cube pass of the rules: one step of every turn, fall and death, and
// the search for runs on a plane that has just come to rest. It draws
// nothing; what a picture of the pass needs is taken on the way, block by
// block, into a sight record that the drawing reads afterwards.
#pragma once

#include <cstdint>
#include <vector>

#include "game/level.h"

// Durations in steps.
enum {
    ZK_TURN_PASSES = 90,   // one degree per step
    ZK_FALL_PASSES = 51,   // whatever the distance
    ZK_DEATH_PASSES = 51,
};

// The six sides of a block: the face bits of its drawing, and here the
// neighbour on that side.
enum : uint8_t {
    ZK_FACE_FRONT = 1,
    ZK_FACE_BACK = 2,
    ZK_FACE_LEFT = 4,
    ZK_FACE_RIGHT = 8,
    ZK_FACE_TOP = 16,
    ZK_FACE_BOTTOM = 32,
    ZK_FACE_ALL = 63,
    ZK_SIGHT_SELF = 64,  // at_rest: the block itself stands still in its cell
};

// One block as the walk of a pass reached it, before its own step: its six
// bytes, and which of its neighbours let the view through
// (zk_block_seethru) or stand still in their cells (zk_block_at_rest), at
// that moment.
struct zk_block_sight {
    int8_t x = 0, row = 0;
    zk_block block{};
    uint8_t seethru = 0;  // ZK_FACE_* of see-through neighbours
    uint8_t at_rest = 0;  // ZK_FACE_* of neighbours at rest, ZK_SIGHT_SELF
};

// A plane after its turn step, and its blocks in the order of the walk.
struct zk_plane_sight {
    float angle = 0.0f;
    int8_t rot_dir = 0;
    std::vector<zk_block_sight> blocks;
};

struct zk_level_sight {
    std::vector<zk_plane_sight> planes;
};

// One step of the whole cube; sight, when not NULL, receives what the
// picture of this pass shows. NULL level: nothing.
void zk_level_step(zk_level *level, zk_level_sight *sight);
// One step of plane p (the level's busy flag is only ever set here).
void zk_plane_step(zk_plane *plane, int p, zk_plane_sight *sight);
// The cube as it stands, taken as a pass without a step would take it.
void zk_level_look(zk_level *level, zk_level_sight *sight);
void zk_plane_look(zk_plane *plane, int p, zk_plane_sight *sight);

// The sight of one block now.
zk_block_sight zk_block_sight_at(zk_level *level, int x, int plane, int row);

// 1 when a block stands still in its cell: there, not falling, not the
// picked-up block (drawn a block further forward), in a plane that is not
// turning.
int zk_block_at_rest(zk_level *level, int x, int plane, int row);
