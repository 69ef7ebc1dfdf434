// The 1000-particle ring: adding and moving. No OpenGL here.
#include "world/particles.h"

#include <cstdlib>
#include <cstring>

zk_particlepool_record zk_particlepool;

void zk_particles_clear()
{
    std::memset(&zk_particlepool, 0, sizeof zk_particlepool);
}

namespace {

// A random speed per axis between -0.495 and 0.5 world units per update.
float random_speed()
{
    return static_cast<float>((100 - std::rand() % 200) / 200.0);
}

}  // namespace

void zk_particles_add(uint32_t count, float x, float y, float z, uint8_t life, uint8_t kind)
{
    // Rings live half as long again; the result is kept in 8 bits.
    const uint8_t given = kind == 1 ? static_cast<uint8_t>(static_cast<int>(1.5 * life)) : life;
    for (uint32_t i = 0; i < count; i++) {
        zk_particle &p = zk_particlepool.particles[zk_particlepool.next_slot % ZK_PARTICLE_COUNT];
        p.x = x;
        p.y = y;
        p.z = z;
        p.life_max = p.life = given;
        if (kind == 0) {
            p.vx = random_speed();
            p.vy = random_speed();
            p.vz = random_speed();
        } else {
            p.vx = p.vy = p.vz = 0.0f;
        }
        // A particle of no life is born dead: it would otherwise wrap its
        // 8-bit life and divide by a zero life_max when drawn.
        p.alive = given ? 1 : 0;
        p.kind = kind;
        zk_particlepool.next_slot = (zk_particlepool.next_slot + 1) % ZK_PARTICLE_COUNT;
    }
}

void zk_particles_update()
{
    for (zk_particle &p : zk_particlepool.particles) {
        if (!p.alive)
            continue;
        p.x += p.vx;
        p.y += p.vy;
        p.z += p.vz;
        p.life--;
        if (p.life == 0)
            p.alive = 0;
    }
}

float zk_particle_size(const zk_particle &p)
{
    if (!p.alive || p.life_max == 0)
        return 0.0f;
    if (p.kind == 0)
        return (2.0f / p.life_max) * p.life * 3.0f;  // 6.0 at birth, shrinking to 0
    if (p.kind == 1)
        return (p.life_max - p.life) / 4.0f + 3.0f;  // 3.0 at birth, growing
    return 0.0f;
}
