// Drawing the particle ring: additive, faded by the share of life left.
#include <GL/gl.h>

#include "game/game.h"
#include "game/particles.h"
#include "game/texturepool.h"

void zk_particles_draw()
{
    glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    for (uint32_t i = 0; i < ZK_PARTICLE_COUNT; i++)
        zk_particle_draw(i);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void zk_particle_draw(uint32_t index)
{
    if (index >= ZK_PARTICLE_COUNT)
        return;
    const zk_particle &p = zk_particlepool.particles[index];
    const float s = zk_particle_size(p);
    if (s <= 0.0f)
        return;  // dead, of an unknown kind, or a spark with no life left
    glBindTexture(GL_TEXTURE_2D, zk_texturepool[p.kind == 0 ? ZK_TEX_SPARK : ZK_TEX_RING]);
    const float a = 1.0f - static_cast<float>(p.life) / p.life_max;
    glColor4f(1.0f, 1.0f, 1.0f, a);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex3f(p.x - s, p.y - s, p.z);
    glTexCoord2f(1, 0); glVertex3f(p.x + s, p.y - s, p.z);
    glTexCoord2f(1, 1); glVertex3f(p.x + s, p.y + s, p.z);
    glTexCoord2f(0, 1); glVertex3f(p.x - s, p.y + s, p.z);
    glEnd();
    zk_game.tris += 2;
}
