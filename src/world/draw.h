// Drawing the cube: the picture of a pass from its sight record (game/pass.h).
#pragma once

#include <cstdint>

#include "game/level.h"
#include "game/pass.h"

// What a pass of the flow does with the cube (flow.mode): the rules' step
// (zk_level_step) and the picture.
enum : int8_t {
    ZK_UPDATE = 1,
    ZK_DRAW = 2,
};

// The picture of a pass taken by zk_level_step or zk_level_look: the planes
// turned by their angles, the blocks with their visible faces, then the
// selector (in level play) and the particles.
void zk_level_draw(zk_level *level, float scale, const zk_level_sight &sight);
// The picture of the cube as it stands, for a pass that took no step.
void zk_level_draw_standing(zk_level *level, float scale);
// The world y of plane p's centre.
float zk_plane_world_y(const zk_level *level, int p, float scale);

// Where a block of a sight record is drawn: its centre in world units, with
// the progress of its fall as it was then and the step forward of the
// picked-up block. Spread by scale.
void zk_sight_world(const zk_level *level, const zk_block_sight &b, int plane, float scale,
                    float *wx, float *wy, float *wz);

// The faces of a block of a sight record that can be seen: hidden neighbours
// and the far sides of the cube (by the camera's yaw) are left out; a spread
// cube or a turning plane (rot_dir, its plane's) shows everything.
uint8_t zk_sight_faces(const zk_block_sight &b, int plane, int size, int8_t rot_dir, float scale);

// The faces of a block that touch a neighbour in level play while both stand
// still in their cells: the two cubes hide the face between them from every
// side the camera can take, so drawing it only costs the renderer time. None
// while the cube is spread, outside level play (the level end spins the cube
// round) or for a block that moves.
uint8_t zk_sight_buried_faces(const zk_block_sight &b, float scale);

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
