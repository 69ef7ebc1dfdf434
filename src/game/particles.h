// The particle ring shared by every spark effect.
#pragma once

#include <cstdint>

void zk_particles_clear();
void zk_particles_add(uint32_t count, float x, float y, float z, uint8_t life, uint8_t kind);
void zk_particles_update();
void zk_particles_draw();
