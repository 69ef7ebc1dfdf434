/*
 * Checks the life of particles in one global pool of 1000 slots, filled in a circle. Each test
 * clears the pool, adds particles with a position, a life and a kind, and most then run updates to
 * watch them age. Kind 0 flies straight and shrinks, while kind 1 stays put, grows and lives half
 * as long again. Clearing also sets next_slot back to 0, which is why the tests find their
 * particle in slot 0.
 */
#include <gtest/gtest.h>

#include "world/particles.h"
#include "program_state.h"

namespace {

// Adding up the alive flags gives a count because a live particle holds 1 and a dead one 0.
int alive_count()
{
    int n = 0;
    for (const zk_particle &p : zk_particlepool.particles)
        n += p.alive;
    return n;
}

}  // namespace

// Starts from the global records of a new process.
struct Particles : kx::fresh_state_test {};

TEST_F(Particles, RingOverwritesTheOldestSlot)
{
    zk_particles_clear();
    zk_particles_add(1000, 1.0f, 2.0f, 3.0f, 10, 1);
    // The 1000 before it filled the pool and brought next_slot back to 0, so this one replaces the
    // first; its life is 20 + 10 = 30.
    zk_particles_add(1, 7.0f, 8.0f, 9.0f, 20, 1);
    EXPECT_EQ(zk_particlepool.next_slot, 1u);
    const zk_particle &first = zk_particlepool.particles[0];
    EXPECT_EQ(first.x, 7.0f);
    EXPECT_EQ(first.life, 30);
    EXPECT_EQ(alive_count(), 1000);

    zk_particles_clear();
    zk_particles_add(1001, 0.0f, 0.0f, 0.0f, 10, 0);
    EXPECT_EQ(zk_particlepool.next_slot, 1u);
    EXPECT_EQ(alive_count(), 1000);
}

TEST_F(Particles, RingLivesHalfAsLongAgainInEightBits)
{
    struct life_case { uint8_t given, kind, life; };
    // 200 + 100 = 300 does not fit in 8 bits and leaves 300 - 256 = 44; kind 0 keeps its life as
    // given.
    for (life_case c : {life_case{50, 1, 75}, life_case{200, 1, 44}, life_case{30, 1, 45},
                        life_case{50, 0, 50}, life_case{100, 0, 100}}) {
        zk_particles_clear();
        zk_particles_add(1, 0.0f, 0.0f, 0.0f, c.given, c.kind);
        EXPECT_EQ(zk_particlepool.particles[0].life, c.life);
        EXPECT_EQ(zk_particlepool.particles[0].life_max, c.life);
    }
    zk_particles_clear();
    zk_particles_add(1, 0.0f, 0.0f, 0.0f, 50, 1);
    for (int i = 0; i < 74; i++)
        zk_particles_update();
    EXPECT_EQ(zk_particlepool.particles[0].alive, 1);
    zk_particles_update();
    EXPECT_EQ(zk_particlepool.particles[0].alive, 0) << "a ring given 50 lives 75 updates";
}

TEST_F(Particles, SparksMoveStraightAndShrink)
{
    zk_particles_clear();
    zk_particles_add(1, 1.0f, 2.0f, 3.0f, 50, 0);
    const zk_particle &p = zk_particlepool.particles[0];
    for (float v : {p.vx, p.vy, p.vz}) {
        EXPECT_GE(v, -0.495f);
        EXPECT_LE(v, 0.5f);
    }
    const float vx = p.vx;
    // Size follows the remaining life: 6 now, 6 * 25 / 50 = 3 halfway, and 0 once dead.
    EXPECT_FLOAT_EQ(zk_particle_size(p), 6.0f);
    for (int i = 0; i < 25; i++)
        zk_particles_update();
    EXPECT_FLOAT_EQ(zk_particle_size(p), 3.0f);
    EXPECT_FLOAT_EQ(p.x, 1.0f + 25 * vx);
    for (int i = 0; i < 25; i++)
        zk_particles_update();
    EXPECT_EQ(p.alive, 0);
    EXPECT_EQ(zk_particle_size(p), 0.0f);
}

TEST_F(Particles, RingsStandStillAndGrow)
{
    zk_particles_clear();
    zk_particles_add(1, 1.0f, 2.0f, 3.0f, 50, 1);
    const zk_particle &p = zk_particlepool.particles[0];
    EXPECT_EQ(p.vx, 0.0f);
    EXPECT_FLOAT_EQ(zk_particle_size(p), 3.0f);
    for (int i = 0; i < 20; i++)
        zk_particles_update();
    EXPECT_FLOAT_EQ(zk_particle_size(p), 8.0f);
    EXPECT_EQ(p.z, 3.0f);
}

TEST_F(Particles, NoLifeMeansNoParticle)
{
    zk_particles_clear();
    zk_particles_add(1, 0.0f, 0.0f, 0.0f, 0, 0);
    zk_particles_add(1, 0.0f, 0.0f, 0.0f, 171, 1);  // 256.5 kept in 8 bits is 0
    EXPECT_EQ(alive_count(), 0);
    // Both adds use up a slot even though neither leaves a live particle.
    EXPECT_EQ(zk_particlepool.next_slot, 2u);
}
