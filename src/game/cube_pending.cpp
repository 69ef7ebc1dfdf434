// Placeholders for the cube's rules until they land; each goes as soon as
// its real definition exists.
#include "game/level.h"
#include "game/particles.h"
#include "game/score.h"

zk_plane *create_zk_plane(uint8_t) { return nullptr; }
void destroy_zk_plane(zk_plane *) {}
void clear_zk_plane(zk_plane *) {}
zk_level *create_zk_level(uint8_t) { return nullptr; }
void destroy_zk_level(zk_level *) {}
void clear_zk_level(zk_level *) {}
int zk_level_setup(uint8_t) { return 0; }

void zk_particles_clear() {}
void zk_particles_add(uint32_t, float, float, float, uint8_t, uint8_t) {}
void zk_particles_update() {}
void zk_particles_draw() {}

void zk_score_add(int32_t) {}
void zk_score_destroyed_blocks(uint32_t) {}
void zk_score_combo_bonus(uint32_t) {}
void zk_score_reset() {}
void zk_game_reset() {}
void zk_score_count_pending() {}
