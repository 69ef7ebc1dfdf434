// Placeholders for the cube's rules until they land; each goes as soon as
// its real definition exists.
#include "game/level.h"
#include "game/particles.h"
#include "game/score.h"

// Yields no plane, so a caller must test the result before using it. A real definition has to
// replace its line here, since two definitions of one function do not link.
zk_plane *create_zk_plane(uint8_t) { return nullptr; }
void destroy_zk_plane(zk_plane *) {}
void clear_zk_plane(zk_plane *) {}
zk_level *create_zk_level(uint8_t) { return nullptr; }
void destroy_zk_level(zk_level *) {}
void clear_zk_level(zk_level *) {}
int zk_level_setup(uint8_t) { return 0; }

void zk_particles_clear() {}
// The particle is dropped, leaving update and draw nothing to work on.
void zk_particles_add(uint32_t, float, float, float, uint8_t, uint8_t) {}
void zk_particles_update() {}
void zk_particles_draw() {}

// The points are dropped, so zk_combo_cash_out still clears the combo but scores nothing through
// this body.
void zk_score_add(int32_t) {}
void zk_score_destroyed_blocks(uint32_t) {}
void zk_score_combo_bonus(uint32_t) {}
void zk_score_reset() {}
void zk_game_reset() {}
void zk_score_count_pending() {}

#include "game/camera.h"
#include "game/draw.h"
#include "game/rules.h"

// No turn begins: rot_dir keeps its value, which the culling code reads to tell a turning plane.
void zk_plane_start_rot_cw(zk_plane *) {}
void zk_plane_start_rot_ccw(zk_plane *) {}
void zk_plane_rot_cw(zk_plane *) {}
void zk_plane_rot_ccw(zk_plane *) {}
void zk_plane_fall_update(zk_plane *) {}
void zk_level_fall_update(zk_level *) {}
void zk_plane_killcheck(zk_plane *, int) {}
void zk_level_killcheck_col(zk_level *, int) {}
void zk_level_killcheck_col_all(zk_level *) {}
void zk_level_kill(zk_level *) {}

void zk_level_updatedraw(zk_level *, float, int8_t) {}
void zk_plane_updatedraw(zk_plane *, int, float, float, int8_t) {}
void zk_level_update_selector(zk_level *, float) {}
void zk_level_draw_selector(zk_level *, float) {}

// This is real storage, read by vexil_cam_apply and the culling code, so it must stay defined
// somewhere when the stubs below go.
vexil_cam_record vexil_cam;
void vexil_cam_set(float, float, float, float, float, float, uint8_t) {}
void vexil_cam_update() {}
void vexil_cam_rot_left() {}
void vexil_cam_rot_right() {}
void vexil_cam_rot_up() {}
void vexil_cam_rot_down() {}
void vexil_cam_mov_forward() {}
void vexil_cam_mov_backward() {}
