// Which faces the drawer keeps, and where it puts a block.
#include <gtest/gtest.h>

#include <cmath>

#include "world/camera.h"
#include "world/draw.h"
#include "game/game.h"
#include "game/pass.h"
#include "unit/cube_fixture.h"
#include "program_state.h"

namespace {

// The culling of one block as the picture of a pass applies it: over the
// block's sight, with its plane's turn.
uint8_t faces_of(zk_level *level, int x, int p, int row, float scale)
{
    // The result is a mask of ZK_FACE bits. Only the turn of the block's own plane is passed, so a
    // turning plane above or below has to reach the culling by way of the sight.
    return zk_sight_faces(zk_block_sight_at(level, x, p, row), p, level->size, level->planes[p]->rot_dir,
                          scale);
}

// A set bit here is a face to leave out of the drawing, the reverse of faces_of, so 0 means that
// nothing is buried. Neither the plane nor its turn is an argument.
uint8_t buried_of(zk_level *level, int x, int p, int row, float scale)
{
    return zk_sight_buried_faces(zk_block_sight_at(level, x, p, row), scale);
}

// Writes the centre of the block through the three pointers. The answer also depends on
// zk_game.pick_col and pick_plane, which a test must set before the call.
void world_of(zk_level *level, int x, int p, int row, float scale, float *wx, float *wy, float *wz)
{
    zk_sight_world(level, zk_block_sight_at(level, x, p, row), p, scale, wx, wy, wz);
}

constexpr float HOME_YAW = 4.712389f;  // 3 pi / 2

int face_total(current_cube &cube, float scale)
{
    // Each face is one bit of the mask, so counting the set bits of every cell's mask gives the
    // faces kept for the whole cube.
    int faces = 0;
    for (int p = 0; p < cube.n(); p++)
        for (int row = 0; row < cube.n(); row++)
            for (int x = 0; x < cube.n(); x++)
                faces += __builtin_popcount(faces_of(cube.level, x, p, row, scale));
    return faces;
}

}  // namespace

// Starts from the global records of a new process.
struct Culling : kx::fresh_state_test {};

TEST_F(Culling, CentreBlocksOfFullCubes)
{
    // The yaw is written straight into the record and vexil_cam_update is not called, so the
    // culling sees this exact angle with no easing or wrapping.
    vexil_cam.yaw = HOME_YAW;
    {
        current_cube cube(5);
        cube.fill_all(1);
        EXPECT_EQ(faces_of(cube.level, 2, 2, 2, 1.0f), 0);
    }
    {
        current_cube cube(3);
        cube.fill_all(1);
        EXPECT_EQ(faces_of(cube.level, 1, 1, 1, 1.0f),
                  ZK_FACE_LEFT | ZK_FACE_RIGHT | ZK_FACE_TOP | ZK_FACE_BOTTOM | ZK_FACE_FRONT);
        // Worked by hand for the whole 3 x 3 x 3 cube: 17 left, top, right and
        // bottom faces each, and 26 front faces.
        EXPECT_EQ(face_total(cube, 1.0f), 94);
    }
}

TEST_F(Culling, SpreadCubeOrTurningPlaneShowsEveryFace)
{
    vexil_cam.yaw = HOME_YAW;
    current_cube cube(5);
    cube.fill_all(1);
    // The cube counts as closed at 1.1 and as spread at 1.11, so the changeover lies between these
    // two scales.
    EXPECT_EQ(faces_of(cube.level, 2, 2, 2, 1.11f), ZK_FACE_ALL);
    EXPECT_EQ(faces_of(cube.level, 2, 2, 2, 1.1f), 0);
    // The turn stays set for the checks below. Plane numbers grow downwards, so plane 1 uncovers
    // its bottom face and plane 3 its top face towards plane 2.
    cube.plane(2)->rot_dir = 1;
    EXPECT_EQ(faces_of(cube.level, 2, 2, 2, 1.0f), ZK_FACE_ALL);
    // The planes above and below see through the turning one.
    EXPECT_EQ(faces_of(cube.level, 2, 1, 2, 1.0f), ZK_FACE_BOTTOM);
    EXPECT_EQ(faces_of(cube.level, 2, 3, 2, 1.0f), ZK_FACE_TOP);
}

TEST_F(Culling, YawBringsOneSideIntoView)
{
    current_cube cube(3);
    cube.fill_all(1);
    struct yaw_case { float yaw; uint8_t left_edge, right_edge; };
    // Faces of the front-row blocks at the left (x 0) and right (x 2) edges of plane 0.
    const yaw_case cases[] = {
        {HOME_YAW, ZK_FACE_RIGHT, ZK_FACE_LEFT},
        {4.80f, ZK_FACE_RIGHT, ZK_FACE_LEFT},
        {4.82f, ZK_FACE_LEFT | ZK_FACE_RIGHT, ZK_FACE_LEFT},
        {4.62f, ZK_FACE_RIGHT, ZK_FACE_LEFT},
        {4.60f, ZK_FACE_RIGHT, ZK_FACE_LEFT | ZK_FACE_RIGHT},
    };
    for (const yaw_case &c : cases) {
        vexil_cam.yaw = c.yaw;
        // Row 2 is the front row of a cube of 3. The mask drops the front, top and bottom bits,
        // which this test leaves open.
        const uint8_t sides = ZK_FACE_LEFT | ZK_FACE_RIGHT;
        EXPECT_EQ(faces_of(cube.level, 0, 0, 2, 1.0f) & sides, c.left_edge) << c.yaw;
        EXPECT_EQ(faces_of(cube.level, 2, 0, 2, 1.0f) & sides, c.right_edge) << c.yaw;
    }
}

TEST_F(Culling, TopFacesBelowTheMiddleBottomFacesAbove)
{
    vexil_cam.yaw = HOME_YAW;
    current_cube cube(4);  // half = 2: plane 2 gets both
    cube.fill_all(1);
    const uint8_t caps = ZK_FACE_TOP | ZK_FACE_BOTTOM;
    EXPECT_EQ(faces_of(cube.level, 0, 0, 3, 1.0f) & caps, ZK_FACE_BOTTOM);
    EXPECT_EQ(faces_of(cube.level, 0, 1, 3, 1.0f) & caps, ZK_FACE_BOTTOM);
    EXPECT_EQ(faces_of(cube.level, 0, 2, 3, 1.0f) & caps, caps);
    EXPECT_EQ(faces_of(cube.level, 0, 3, 3, 1.0f) & caps, ZK_FACE_TOP);
    EXPECT_EQ(faces_of(cube.level, 1, 1, 2, 1.0f) & ZK_FACE_BACK, 0) << "never a back face";
}

// Blocks stand 6 units apart at scale 1, measured from the middle cell, with y falling as the
// plane number grows. For x 2, plane 0, row 1 at scale 20 that gives (2 - 1) * 6 * 20 = 120, (1 -
// 0) * 6 * 20 = 120 and 0.
TEST_F(Culling, PlacementCentresTheCubeAndSpreadsIt)
{
    current_cube cube(3);
    struct place_case { int x, p, row; float scale, wx, wy, wz; };
    const place_case cases[] = {
        {0, 0, 0, 1.0f, -6.0f, 6.0f, -6.0f},
        {1, 1, 1, 1.0f, 0.0f, 0.0f, 0.0f},
        {2, 2, 2, 1.0f, 6.0f, -6.0f, 6.0f},
        {2, 0, 1, 20.0f, 120.0f, 120.0f, 0.0f},
    };
    for (const place_case &c : cases) {
        float wx, wy, wz;
        world_of(cube.level, c.x, c.p, c.row, c.scale, &wx, &wy, &wz);
        EXPECT_FLOAT_EQ(wx, c.wx);
        EXPECT_FLOAT_EQ(wy, c.wy);
        EXPECT_FLOAT_EQ(wz, c.wz);
    }
    float wx, wy, wz;
    // The pick names a column and a plane but no row. The front block moves from 6 to 6 + 6 = 12,
    // while the one behind it stays at 0.
    zk_game.pick_col = 1;
    zk_game.pick_plane = 0;
    world_of(cube.level, 1, 0, 2, 1.0f, &wx, &wy, &wz);
    EXPECT_FLOAT_EQ(wz, 12.0f) << "the picked-up front block stands one edge forward";
    world_of(cube.level, 1, 0, 1, 1.0f, &wx, &wy, &wz);
    EXPECT_FLOAT_EQ(wz, 0.0f) << "only the front row is picked";
}

// Faces between two blocks at rest are left out of the drawing in level play;
// every other face is drawn as the culling says.
TEST_F(Culling, BuriedFacesLieBetweenBlocksAtRestInLevelPlay)
{
    constexpr uint8_t ALL = ZK_FACE_ALL;
    // The block at x 0, plane 0, row 2 has neighbours only behind it, to its right and below it.
    constexpr uint8_t INNER_CORNER = ZK_FACE_BACK | ZK_FACE_RIGHT | ZK_FACE_BOTTOM;
    struct buried_case {
        const char *name;
        void (*change)(current_cube &);
        int x, p, row;
        float scale;
        uint8_t want;
    };
    // All but two cases look at the centre block, which has a neighbour on all six sides. A change
    // to one neighbour clears just the bit facing it, while a change to the block itself, the
    // scale or the play state clears the whole mask.
    const buried_case cases[] = {
        {"the centre of a full cube", [](current_cube &) {}, 1, 1, 1, 1.0f, ALL},
        {"a corner of the front face", [](current_cube &) {}, 0, 0, 2, 1.0f, INNER_CORNER},
        {"the cube spread apart", [](current_cube &) {}, 1, 1, 1, 1.2f, 0},
        {"outside level play", [](current_cube &) { zk_game.play_state = STATE_LEVEL_END; }, 1, 1, 1, 1.0f, 0},
        {"beside an empty cell", [](current_cube &c) { zk_set_tex(c.level, 1, 1, 2, 0); }, 1, 1, 1, 1.0f,
         ALL & ~ZK_FACE_FRONT},
        {"before a falling block",
         [](current_cube &c) { c.at(1, 1, 0).fall_dist = 1; }, 1, 1, 1, 1.0f, ALL & ~ZK_FACE_BACK},
        {"a falling block", [](current_cube &c) { c.at(1, 1, 1).fall_dist = 1; }, 1, 1, 1, 1.0f, 0},
        {"behind the picked-up block",
         [](current_cube &) { zk_game.pick_col = zk_game.pick_plane = 1; }, 1, 1, 1, 1.0f, ALL & ~ZK_FACE_FRONT},
        {"the picked-up block",
         [](current_cube &) { zk_game.pick_col = zk_game.pick_plane = 1; }, 1, 1, 2, 1.0f, 0},
        {"under a turning plane", [](current_cube &c) { c.plane(0)->rot_dir = -1; }, 1, 1, 1, 1.0f,
         ALL & ~ZK_FACE_TOP},
        {"over a plane come to rest at an angle", [](current_cube &c) { c.plane(2)->angle = 30.0f; }, 1, 1, 1,
         1.0f, ALL & ~ZK_FACE_BOTTOM},
        {"in a turning plane", [](current_cube &c) { c.plane(1)->rot_dir = 1; }, 1, 1, 1, 1.0f, 0},
    };
    // Picks and play state are globals, not part of the cube. The cases after the two picking ones
    // expect the front face buried again, so they need no block picked up when they run.
    for (const buried_case &c : cases) {
        SCOPED_TRACE(c.name);
        current_cube cube(3);
        cube.fill_all(1);
        // Has to come before the change, since one case replaces this state with STATE_LEVEL_END.
        zk_game.play_state = STATE_PLAY;
        c.change(cube);
        EXPECT_EQ(buried_of(cube.level, c.x, c.p, c.row, c.scale), c.want);
    }
    // Columns and planes count from 0, so -1 matches no block.
    zk_game.pick_col = zk_game.pick_plane = -1;
    zk_game.play_state = STATE_INTRO;
}
