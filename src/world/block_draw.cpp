// One block as up to six textured quads of half-edge 3 around its centre.
#include <GL/gl.h>

#include "engine/system.h"
#include "video/frame_stats.h"
#include "world/draw.h"
#include "world/particles.h"
#include "world/texturepool.h"

namespace {

constexpr float D = 3.0f;  // half the block edge, world units

// Inside a batch the last texture and colour given stay current, so binds and
// colours that change nothing are skipped.
struct draw_cache {
    bool active = false;
    bool valid = false;
    GLuint texture = 0;
    float g = -1.0f;  // the colour is always (1, g, g)
};
draw_cache cache;

void bind(GLuint texture)
{
    if (cache.active && cache.valid && cache.texture == texture)
        return;
    glBindTexture(GL_TEXTURE_2D, texture);
    cache.texture = texture;
    cache.valid = cache.active;
}

void colour(float g)
{
    if (cache.active && cache.g == g)
        return;
    glColor3f(1.0f, g, g);
    cache.g = cache.active ? g : -1.0f;
}

struct corner {
    float s, t, dx, dy, dz;
};

void quad(float x, float y, float z, const corner (&c)[4])
{
    glBegin(GL_QUADS);
    for (const corner &k : c) {
        glTexCoord2f(k.s, k.t);
        glVertex3f(x + k.dx, y + k.dy, z + k.dz);
    }
    glEnd();
}

// Draws the faces of the group that are set, counting every face of it.
using face_fn = void (*)(float, float, float);

void face_group(float x, float y, float z, uint8_t faces, uint8_t shown, GLuint texture,
                const uint8_t *bits, const face_fn *draw, int count)
{
    bool bound = false;
    for (int i = 0; i < count; i++) {
        if (faces & bits[i]) {
            if (shown & bits[i]) {
                if (!bound) {
                    bind(texture);
                    bound = true;
                }
                draw[i](x, y, z);
            }
            zk_frame.tris += 2;
        } else {
            zk_frame.dropped += 2;
        }
    }
}

}  // namespace

void zk_block_draw_f(float x, float y, float z)
{
    quad(x, y, z, {{0, 0, -D, -D, D}, {1, 0, D, -D, D}, {1, 1, D, D, D}, {0, 1, -D, D, D}});
}

void zk_block_draw_ba(float x, float y, float z)
{
    quad(x, y, z, {{1, 0, -D, -D, -D}, {0, 0, D, -D, -D}, {0, 1, D, D, -D}, {1, 1, -D, D, -D}});
}

void zk_block_draw_l(float x, float y, float z)
{
    quad(x, y, z, {{0, 0, -D, -D, -D}, {1, 0, -D, -D, D}, {1, 1, -D, D, D}, {0, 1, -D, D, -D}});
}

void zk_block_draw_r(float x, float y, float z)
{
    quad(x, y, z, {{1, 0, D, -D, -D}, {0, 0, D, -D, D}, {0, 1, D, D, D}, {1, 1, D, D, -D}});
}

void zk_block_draw_t(float x, float y, float z)
{
    quad(x, y, z, {{0, 0, -D, D, D}, {1, 0, D, D, D}, {1, 1, D, D, -D}, {0, 1, -D, D, -D}});
}

void zk_block_draw_bo(float x, float y, float z)
{
    quad(x, y, z, {{0, 1, -D, -D, D}, {1, 1, D, -D, D}, {1, 0, D, -D, -D}, {0, 0, -D, -D, -D}});
}

void zk_block_draw(float x, float y, float z, uint8_t tex, uint8_t d, uint8_t faces)
{
    zk_block_draw_shown(x, y, z, tex, d, faces, faces);
}

void zk_block_draw_shown(float x, float y, float z, uint8_t tex, uint8_t d, uint8_t faces,
                         uint8_t shown)
{
    // The last frames of a dying block throw sparks, then one ring.
    if (d >= 48) {
        const mwk_settings *s = mwk_system.settings;
        const uint32_t detail = s && s->detail > 0 ? static_cast<uint32_t>(s->detail) : 0;
        zk_particles_add(3 * detail + 2, x, y, z + 3.0f, 50, 0);
        if (d >= 50)
            zk_particles_add(1, x, y, z + 3.0f, 50, 1);
    }

    GLuint side = zk_texturepool[ZK_TEX_BLOCK_CAP];
    float g = 1.0f;
    if (d == 0) {
        // Kinds 1..8, with their symbols when those are on; a kind outside
        // the table draws untextured.
        side = zk_block_texture(tex);
    } else if (d % 2 == 1) {
        g = 1.0f - d / 50.0f;  // flickers toward a deeper red as it dies
    }
    colour(g);

    static const uint8_t side_bits[] = {ZK_FACE_FRONT, ZK_FACE_BACK, ZK_FACE_LEFT, ZK_FACE_RIGHT};
    static const face_fn side_draw[] = {zk_block_draw_f, zk_block_draw_ba, zk_block_draw_l,
                                        zk_block_draw_r};
    static const uint8_t cap_bits[] = {ZK_FACE_TOP, ZK_FACE_BOTTOM};
    static const face_fn cap_draw[] = {zk_block_draw_t, zk_block_draw_bo};
    face_group(x, y, z, faces, shown, side, side_bits, side_draw, 4);
    face_group(x, y, z, faces, shown, zk_texturepool[ZK_TEX_BLOCK_CAP], cap_bits, cap_draw, 2);
}

void zk_block_draw_batch_begin()
{
    cache = draw_cache{};
    cache.active = true;
}

void zk_block_draw_batch_end()
{
    cache = draw_cache{};
}
