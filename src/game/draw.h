// The cube pass: advances the animations (ZK_UPDATE, no OpenGL call) and
// draws the cube (ZK_DRAW).
#pragma once

#include <cstdint>

#include "game/level.h"

enum : int8_t {
    ZK_UPDATE = 1,
    ZK_DRAW = 2,
};

// Face bits of a block.
enum : uint8_t {
    ZK_FACE_FRONT = 1,
    ZK_FACE_BACK = 2,
    ZK_FACE_LEFT = 4,
    ZK_FACE_RIGHT = 8,
    ZK_FACE_TOP = 16,
    ZK_FACE_BOTTOM = 32,
    ZK_FACE_ALL = 63,
};

// Durations in update passes.
enum {
    ZK_TURN_PASSES = 90,   // one degree per pass
    ZK_FALL_PASSES = 51,   // whatever the distance
    ZK_DEATH_PASSES = 51,
};

void zk_level_updatedraw(zk_level *level, float scale, int8_t mode);
void zk_plane_updatedraw(zk_plane *plane, int plane_index, float y, float scale, int8_t mode);

// Where a block is drawn: its centre in world units, with the progress of its
// fall and the step forward of the picked-up block. Spread by scale.
void zk_block_world(zk_level *level, int x, int plane, int row, float scale,
                    float *wx, float *wy, float *wz);

// The faces of a block that can be seen: hidden neighbours and the far sides
// of the cube (by the camera's yaw) are left out; a spread cube or a turning
// plane shows everything.
uint8_t zk_block_faces(zk_level *level, int x, int plane, int row, float scale);

// The faces of a block that touch a neighbour in level play while both stand
// still in their cells: the two cubes hide the face between them from every
// side the camera can take, so drawing it only costs the renderer time. None
// while the cube is spread, outside level play (the level end spins the cube
// round) or for a block that moves.
uint8_t zk_block_buried_faces(zk_level *level, int x, int plane, int row, float scale);

// One block: the four sides with its kind's texture (the cap texture while
// dying, flickering red), top and bottom with the cap texture; counts every
// face as drawn or dropped, and throws the particles of a dying block's last
// frames.
void zk_block_draw(float x, float y, float z, uint8_t tex, uint8_t death_timer, uint8_t faces);
// The same, counting `faces` as above but drawing only those of them also in
// `shown` (the faces that are not buried).
void zk_block_draw_shown(float x, float y, float z, uint8_t tex, uint8_t death_timer, uint8_t faces,
                         uint8_t shown);
void zk_block_draw_f(float x, float y, float z);
void zk_block_draw_ba(float x, float y, float z);
void zk_block_draw_l(float x, float y, float z);
void zk_block_draw_r(float x, float y, float z);
void zk_block_draw_t(float x, float y, float z);
void zk_block_draw_bo(float x, float y, float z);

// Between these two calls the block drawer skips texture binds and colours
// that are already current (nothing else may bind textures meanwhile).
void zk_block_draw_batch_begin();
void zk_block_draw_batch_end();

// The selector box over the front face.
void zk_level_update_selector(zk_level *level, float scale);
void zk_level_draw_selector(zk_level *level, float scale);
