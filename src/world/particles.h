// The particle ring shared by every spark effect.
#pragma once

#include <cstdint>

enum : uint32_t { ZK_PARTICLE_COUNT = 1000 };

struct zk_particle {
    float x, y, z;       // world units (screen units for text sparks)
    float vx, vy, vz;    // added once per update
    uint8_t kind;        // 0 spark (shrinks), 1 ring (grows)
    uint8_t life_max;    // updates given at birth
    uint8_t life;        // updates left
    uint8_t alive;
};

struct zk_particlepool_record {
    zk_particle particles[ZK_PARTICLE_COUNT];
    uint32_t next_slot;  // the slot the next particle takes; the oldest is overwritten
};

extern zk_particlepool_record zk_particlepool;

void zk_particles_clear();
void zk_particles_add(uint32_t count, float x, float y, float z, uint8_t life, uint8_t kind);
void zk_particles_update();
// Half the side of the particle's quad as drawn now, 0 when nothing is drawn.
float zk_particle_size(const zk_particle &p);

void zk_particles_draw();
void zk_particle_draw(uint32_t index);
