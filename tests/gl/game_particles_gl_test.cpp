// The particle ring drawn in one batch per texture gives the picture of
// drawing the particles one by one in ring order: the blend only adds and
// the depth test is off, so the order of the quads cannot show.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include "frontend/gl2d.h"
#include "frontend_gl_support.h"
#include "video/frame_stats.h"
#include "world/particles.h"

namespace {

using ParticlesGlTest = FrontendGlTest;

// Sparks and rings of every age, crowded together so that they overlap and
// saturate, in a mixed order in the ring.
void crowd()
{
    zk_particles_clear();
    for (int i = 0; i < 300; i++) {
        const float x = static_cast<float>((i * 37) % 200 - 100);
        const float y = static_cast<float>((i * 53) % 120 - 60);
        zk_particles_add(1, x, y, -3.0f, static_cast<uint8_t>(20 + i % 80),
                         static_cast<uint8_t>(i % 3 == 0));
    }
    for (int step = 0; step < 15; step++)
        zk_particles_update();
}

TEST_F(ParticlesGlTest, BatchedRingIsTheRingDrawnOneByOne)
{
    crowd();
    zk_gl_ortho();
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    for (uint32_t i = 0; i < ZK_PARTICLE_COUNT; i++)
        zk_particle_draw(i);
    read_frame();
    const std::vector<unsigned char> one_by_one = pixels;
    const uint32_t tris = zk_frame.tris;
    int box[4];
    ASSERT_TRUE(lit_box(-120, -80, 120, 80, box));

    begin_frame();
    zk_gl_ortho();
    glEnable(GL_TEXTURE_2D);
    zk_particles_draw();
    read_frame();
    EXPECT_TRUE(pixels == one_by_one);
    EXPECT_EQ(zk_frame.tris, tris);
    EXPECT_GT(tris, 200u);
}

}  // namespace
