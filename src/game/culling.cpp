// Which faces of a block the camera can see, and where a block stands.
#include "game/camera.h"
#include "game/draw.h"
#include "game/game.h"

namespace {

// Within 0.1 radian of the home yaw (3 pi / 2) the camera sees only the side
// faces turned toward the centre line; beyond, one whole side comes in view.
constexpr double YAW_LEFT_IN_VIEW = 4.812388980384689;
constexpr double YAW_RIGHT_IN_VIEW = 4.61238898038469;

}  // namespace

uint8_t zk_block_faces(zk_level *level, int x, int p, int row, float scale)
{
    if (!level || !level->planes)
        return 0;
    if (scale > 1.1f || (p >= 0 && p < level->size && level->planes[p]->rot_dir != 0))
        return ZK_FACE_ALL;
    const int half = level->size / 2;
    const double yaw = vexil_cam.yaw;
    uint8_t faces = 0;
    if ((x >= half || yaw > YAW_LEFT_IN_VIEW) && zk_block_seethru(level, x - 1, p, row))
        faces |= ZK_FACE_LEFT;
    if (p >= half && zk_block_seethru(level, x, p - 1, row))
        faces |= ZK_FACE_TOP;
    if ((x <= half || yaw < YAW_RIGHT_IN_VIEW) && zk_block_seethru(level, x + 1, p, row))
        faces |= ZK_FACE_RIGHT;
    if (p <= half && zk_block_seethru(level, x, p + 1, row))
        faces |= ZK_FACE_BOTTOM;
    if (zk_block_seethru(level, x, p, row + 1))
        faces |= ZK_FACE_FRONT;
    return faces;
}

namespace {

// A block that stands in its cell: there, not falling, not the picked-up
// block (drawn a block further forward), in a plane that is not turning.
bool at_rest(zk_level *level, int x, int p, int row)
{
    const int n = level->size;
    if (x < 0 || p < 0 || row < 0 || x >= n || p >= n || row >= n)
        return false;
    const zk_plane *plane = level->planes[p];
    if (!plane || plane->rot_dir != 0 || plane->angle != 0.0f)
        return false;
    const zk_block *b = zk_block_at(level, x, p, row);
    if (!b || !b->tex || b->fall_dist != 0)
        return false;
    return !(row == n - 1 && x == zk_game.pick_col && p == zk_game.pick_plane);
}

}  // namespace

uint8_t zk_block_buried_faces(zk_level *level, int x, int p, int row, float scale)
{
    if (!level || !level->planes || scale > 1.1f || zk_game.play_state != STATE_PLAY ||
        !at_rest(level, x, p, row))
        return 0;
    struct side {
        uint8_t face;
        int dx, dp, drow;
    };
    static const side sides[] = {{ZK_FACE_FRONT, 0, 0, 1},  {ZK_FACE_BACK, 0, 0, -1},
                                 {ZK_FACE_LEFT, -1, 0, 0},  {ZK_FACE_RIGHT, 1, 0, 0},
                                 {ZK_FACE_TOP, 0, -1, 0},   {ZK_FACE_BOTTOM, 0, 1, 0}};
    uint8_t buried = 0;
    for (const side &s : sides)
        if (at_rest(level, x + s.dx, p + s.dp, row + s.drow))
            buried |= s.face;
    return buried;
}

void zk_block_world(zk_level *level, int x, int p, int row, float scale, float *wx,
                    float *wy, float *wz)
{
    const float b = 3.0f * scale;
    const int n = level->size;
    *wx = b * (2 * x + 1 - n);
    *wy = (0.0f - b) + (n * b * 2.0f) / 2.0f - 2.0f * p * b;
    float z = b * (2 * row + 1 - n);
    const zk_block *blk = zk_block_at(level, x, p, row);
    if (blk)
        z += ((2.0f * b * blk->fall_dist) / 50.0f) * blk->fall_timer;
    if (row == n - 1 && x == zk_game.pick_col && p == zk_game.pick_plane)
        z += 6.0f;
    *wz = z;
}
