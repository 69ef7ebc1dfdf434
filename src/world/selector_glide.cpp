// The selector box glides toward the selected front block, a fifth of the
// remaining way per logic step. No OpenGL here.
#include "world/draw.h"

namespace {

// A value at its target stays put.
void glide(float &value, float target)
{
    if (value != target)
        value += (target - value) / 5.0f;
}

}  // namespace

void zk_level_update_selector(zk_level *level, float scale)
{
    if (!level)
        return;
    const float b = 3.0f * scale;
    const int n = level->size;
    level->sel_x_target = b - n * b + 2 * level->sel_col * b;
    level->sel_y_target = -b + n * b - 2 * level->sel_plane * b;
    glide(level->sel_x, level->sel_x_target);
    glide(level->sel_y, level->sel_y_target);
    glide(level->sel_z, level->sel_z_target);
}
