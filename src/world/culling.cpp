// Which faces of a block the camera can see, and where a block stands.
#include "world/camera.h"
#include "world/draw.h"
#include "game/game.h"

namespace {

// Within 0.1 radian of the home yaw (3 pi / 2) the camera sees only the side
// faces turned toward the centre line; beyond, one whole side comes in view.
constexpr double YAW_LEFT_IN_VIEW = 4.812388980384689;
constexpr double YAW_RIGHT_IN_VIEW = 4.61238898038469;

}  // namespace

// Apart from the early return, a face needs its bit in b.seethru and, except for the front, a
// position or yaw test that passes.
uint8_t zk_sight_faces(const zk_block_sight &b, int p, int size, int8_t rot_dir, float scale)
{
    if (scale > 1.1f || rot_dir != 0)
        return ZK_FACE_ALL;
    const int half = size / 2;
    const int x = b.x;
    const double yaw = vexil_cam.yaw;
    uint8_t faces = 0;
    // The column x == half passes both side tests at any yaw: with size 5, half is 2, so x = 2 may
    // show left and right, while x = 3 near the home yaw may show only left.
    if ((x >= half || yaw > YAW_LEFT_IN_VIEW) && (b.seethru & ZK_FACE_LEFT))
        faces |= ZK_FACE_LEFT;
    // World y falls as p grows, so planes from the middle down may show their tops and planes from
    // the middle up their bottoms.
    if (p >= half && (b.seethru & ZK_FACE_TOP))
        faces |= ZK_FACE_TOP;
    if ((x <= half || yaw < YAW_RIGHT_IN_VIEW) && (b.seethru & ZK_FACE_RIGHT))
        faces |= ZK_FACE_RIGHT;
    if (p <= half && (b.seethru & ZK_FACE_BOTTOM))
        faces |= ZK_FACE_BOTTOM;
    if (b.seethru & ZK_FACE_FRONT)
        faces |= ZK_FACE_FRONT;
    return faces;
}

uint8_t zk_sight_buried_faces(const zk_block_sight &b, float scale)
{
    if (scale > 1.1f || zk_game.play_state != STATE_PLAY || !(b.at_rest & ZK_SIGHT_SELF))
        return 0;
    return b.at_rest & ZK_FACE_ALL;
}

namespace {

float world_z(const zk_level *level, const zk_block &blk, int x, int p, int row, float scale)
{
    const float b = 3.0f * scale;
    const int n = level->size;
    // Centres the rows on 0, one cell being 2 * b: with n = 5 and scale 1, row 0 lies at -12 and
    // row 4 at 12.
    float z = b * (2 * row + 1 - n);
    // A fall_timer of 50 shifts the block by fall_dist whole cells toward positive z.
    z += ((2.0f * b * blk.fall_dist) / 50.0f) * blk.fall_timer;
    // Only the front row steps forward, by a fixed 6 units that scale does not stretch.
    if (row == n - 1 && x == zk_game.pick_col && p == zk_game.pick_plane)
        z += 6.0f;
    return z;
}

}  // namespace

float zk_plane_world_y(const zk_level *level, int p, float scale)
{
    const float b = 3.0f * scale;
    const int n = level->size;
    // Equals b * (n - 1 - 2 * p): with n = 5 and scale 1, plane 0 is at 12 and plane 4 at -12.
    return (0.0f - b) + (n * b * 2.0f) / 2.0f - 2.0f * p * b;
}

// The fall comes from the recorded block, but the picked-up step is read from zk_game at the time
// of the call.
void zk_sight_world(const zk_level *level, const zk_block_sight &s, int p, float scale, float *wx,
                    float *wy, float *wz)
{
    const float b = 3.0f * scale;
    const int n = level->size;
    *wx = b * (2 * s.x + 1 - n);
    *wy = zk_plane_world_y(level, p, scale);
    *wz = world_z(level, s.block, s.x, p, s.row, scale);
}
