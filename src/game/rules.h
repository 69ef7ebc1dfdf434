// The rules of the cube: turning, falling and matching.
#pragma once

#include "game/level.h"

// Turning and falling.
void zk_plane_start_rot_cw(zk_plane *plane);
void zk_plane_start_rot_ccw(zk_plane *plane);
void zk_plane_rot_cw(zk_plane *plane);
void zk_plane_rot_ccw(zk_plane *plane);
void zk_plane_fall_update(zk_plane *plane);
void zk_level_fall_update(zk_level *level);

// Runs of three or more on the front face.
void zk_plane_killcheck(zk_plane *plane, int plane_index);
void zk_level_killcheck_col(zk_level *level, int x);
void zk_level_killcheck_col_all(zk_level *level);
void zk_level_kill(zk_level *level);
