// Drawing the particle ring: additive, faded by the share of life left.
#include <GL/gl.h>

#include "video/frame_stats.h"
#include "world/particles.h"
#include "world/texturepool.h"

namespace {

GLuint particle_texture(const zk_particle &p)
{
    return zk_texturepool[p.kind == 0 ? ZK_TEX_SPARK : ZK_TEX_RING];
}

// The particle's quad inside a glBegin(GL_QUADS); false when nothing is drawn.
bool particle_quad(const zk_particle &p)
{
    const float s = zk_particle_size(p);
    if (s <= 0.0f)
        return false;  // dead, of an unknown kind, or a spark with no life left
    const float a = 1.0f - static_cast<float>(p.life) / p.life_max;
    glColor4f(1.0f, 1.0f, 1.0f, a);
    glTexCoord2f(0, 0); glVertex3f(p.x - s, p.y - s, p.z);
    glTexCoord2f(1, 0); glVertex3f(p.x + s, p.y - s, p.z);
    glTexCoord2f(1, 1); glVertex3f(p.x + s, p.y + s, p.z);
    glTexCoord2f(0, 1); glVertex3f(p.x - s, p.y + s, p.z);
    zk_frame.tris += 2;
    return true;
}

}  // namespace

void zk_particles_draw()
{
    glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // One draw per kind. The blend only adds and the depth test is off, so
    // the order of the quads does not change a pixel; a texture bind between
    // single quads would cost the software renderer a fresh block of scene
    // memory each.
    const uint8_t kinds[] = {0, 1};
    for (uint8_t kind : kinds) {
        bool begun = false;
        for (const zk_particle &p : zk_particlepool.particles) {
            if (p.kind != kind || zk_particle_size(p) <= 0.0f)
                continue;
            if (!begun) {
                glBindTexture(GL_TEXTURE_2D, particle_texture(p));
                glBegin(GL_QUADS);
                begun = true;
            }
            particle_quad(p);
        }
        if (begun)
            glEnd();
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void zk_particle_draw(uint32_t index)
{
    if (index >= ZK_PARTICLE_COUNT)
        return;
    const zk_particle &p = zk_particlepool.particles[index];
    if (zk_particle_size(p) <= 0.0f)
        return;
    glBindTexture(GL_TEXTURE_2D, particle_texture(p));
    glBegin(GL_QUADS);
    particle_quad(p);
    glEnd();
}
