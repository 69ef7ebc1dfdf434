// The cube pass: advances the animations (ZK_UPDATE, no OpenGL call) and
// draws the cube (ZK_DRAW).
#pragma once

#include <cstdint>

#include "game/level.h"

enum : int8_t {
    ZK_UPDATE = 1,
    ZK_DRAW = 2,
};

void zk_level_updatedraw(zk_level *level, float scale, int8_t mode);
void zk_plane_updatedraw(zk_plane *plane, int plane_index, float y, float scale, int8_t mode);

// The selector box over the front face.
void zk_level_update_selector(zk_level *level, float scale);
void zk_level_draw_selector(zk_level *level, float scale);
