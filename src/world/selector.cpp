// The selector box over the selected front block, pulsing; its glide is in
// selector_glide.cpp.
#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

#include "engine/system.h"
#include "video/frame_stats.h"
#include "world/draw.h"
#include "game/game.h"
#include "world/texturepool.h"

namespace {

// Works out the depth the box should glide to, as the z of the selected block's front face. b is
// half a block's side, so n blocks centred on the origin end at n * b.
float selector_depth(zk_level *level, float b)
{
    const int n = level->size;
    float z = n * b;  // the front face of the assembled cube
    if (zk_game.pick_col == level->sel_col && zk_game.pick_plane == level->sel_plane)
        z += 2.0f * b;  // the picked-up block stands one block forward
    const int p = level->sel_plane;
    // The range test must come before planes[p] is read.
    if (p >= 0 && p < n && (level->planes[p]->flags & ZK_PLANE_ROTATING)) {
        // The corners of a turning layer stick out furthest at 45 degrees.
        const int a = static_cast<int>(level->planes[p]->angle);
        // Adds nothing at 0 or 90 degrees and 15 at 45; at 20 it gives (25 - 45) / 3, so z grows
        // by about 6.7.
        z -= (std::abs(std::abs(a) - 45) - 45) / 3.0f;
    }
    return z;
}

// Call between glBegin(GL_QUADS) and glEnd, with the corners in order around the face; each face
// shows the whole texture.
void corner_quad(float x0, float y0, float z0, float x1, float y1, float z1, float x2, float y2,
                 float z2, float x3, float y3, float z3)
{
    glTexCoord2f(0, 0); glVertex3f(x0, y0, z0);
    glTexCoord2f(1, 0); glVertex3f(x1, y1, z1);
    glTexCoord2f(1, 1); glVertex3f(x2, y2, z2);
    glTexCoord2f(0, 1); glVertex3f(x3, y3, z3);
}

}  // namespace

// Draws at the current sel_z and only sets its target; zk_level_update_selector closes the gap
// step by step.
void zk_level_draw_selector(zk_level *level, float scale)
{
    if (!level || !level->planes)
        return;
    const float b = 3.0f * scale;
    glBindTexture(GL_TEXTURE_2D, zk_texturepool[ZK_TEX_SELECTOR]);
    glColor3f(1.0f, 1.0f, 1.0f);
    // Black texels leave the picture as it is, and bright ones lighten it without passing full
    // white.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    glEnable(GL_BLEND);

    level->sel_z_target = selector_depth(level, b);

    const float pulse = std::fabs(std::sin(3.0f * mwk_system.anim_phase));
    // The margin swings between 0.2 and 1.2.
    const float m = 0.2f + pulse;
    const float x0 = level->sel_x - b - m, x1 = level->sel_x + b + m;
    const float y0 = level->sel_y - b - m, y1 = level->sel_y + b + m;
    // sel_z is the front face while sel_x and sel_y are the block's centre, so the back lies a
    // full side, 2 * b, plus the same margin behind.
    const float zf = level->sel_z + m, zb = level->sel_z - 0.2f - 2.0f * b - pulse;

    glBegin(GL_QUADS);
    corner_quad(x0, y0, zf, x1, y0, zf, x1, y1, zf, x0, y1, zf);  // front
    const mwk_settings *s = mwk_system.settings;
    // Without settings or detail only the front face is drawn.
    if (s && s->detail) {
        corner_quad(x0, y0, zf, x0, y0, zb, x0, y1, zb, x0, y1, zf);  // left
        corner_quad(x1, y0, zf, x1, y0, zb, x1, y1, zb, x1, y1, zf);  // right
        corner_quad(x0, y0, zf, x1, y0, zf, x1, y0, zb, x0, y0, zb);  // bottom
        corner_quad(x0, y1, zf, x1, y1, zf, x1, y1, zb, x0, y1, zb);  // top
        corner_quad(x0, y0, zb, x1, y0, zb, x1, y1, zb, x0, y1, zb);  // back
        zk_frame.tris += 10;
    }
    glEnd();
    zk_frame.tris += 2;
    glDisable(GL_BLEND);
}
