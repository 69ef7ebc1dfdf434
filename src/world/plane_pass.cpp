// The picture of a cube pass: each plane turned by its angle about the
// vertical axis through the cube's centre, each block as the rules' walk saw
// it just before its own step (game/pass.h), then the selector and the
// particles.
#include <GL/gl.h>

#include <cstddef>

#include "world/draw.h"
#include "game/game.h"
#include "world/particles.h"

namespace {

// Kept between pictures so that each reuses its storage.
zk_level_sight standing_sight;

void draw_plane(zk_level *level, int p, float y, const zk_plane_sight &plane, float scale)
{
    glRotatef(plane.angle, 0.0f, 1.0f, 0.0f);
    for (const zk_block_sight &b : plane.blocks) {
        float wx, wy, wz;
        zk_sight_world(level, b, p, scale, &wx, &wy, &wz);
        const uint8_t faces = zk_sight_faces(b, p, level->size, plane.rot_dir, scale);
        zk_block_draw_shown(wx, y, wz, b.block.tex, b.block.death_timer, faces,
                            faces & ~zk_sight_buried_faces(b, scale));
    }
    glRotatef(plane.angle, 0.0f, -1.0f, 0.0f);
}

}  // namespace

void zk_level_draw(zk_level *level, float scale, const zk_level_sight &sight)
{
    if (!level || !level->planes)
        return;
    zk_block_draw_batch_begin();
    for (std::size_t p = 0; p < sight.planes.size() && p < level->size; p++)
        draw_plane(level, static_cast<int>(p), zk_plane_world_y(level, static_cast<int>(p), scale),
                   sight.planes[p], scale);
    zk_block_draw_batch_end();
    if (zk_game.play_state == STATE_PLAY)
        zk_level_draw_selector(level, scale);
    zk_particles_draw();
}

void zk_level_draw_standing(zk_level *level, float scale)
{
    if (!level || !level->planes)
        return;
    zk_level_look(level, &standing_sight);
    zk_level_draw(level, scale, standing_sight);
}
