// The flat screen space of every overlay and menu: x -320 .. 320, y -240 ..
// 240, origin at the centre, y up; quads at z = -1.01, text at z = -1.0.
#pragma once

#include <cstdint>

constexpr float ZK_QUAD_Z = -1.01f;

struct zk_rgba {
    float r, g, b, a;
};

// The engine's projections of the drawing area (engine/view.h): the screen
// space with an identity modelview, and the 3D view. Both leave the matrix
// mode on the modelview.
void zk_gl_ortho();
void zk_gl_perspective();

// A quad from (x0, y0) to (x1, y1) in one colour, without texture coordinates.
void zk_gl_rect(float x0, float y0, float x1, float y1, zk_rgba c);
// A quad whose bottom edge (y0) and top edge (y1) have their own colours.
void zk_gl_rect_vgrad(float x0, float y0, float x1, float y1, zk_rgba bottom, zk_rgba top);
// A textured quad: texture coordinates given for the corners lower left,
// upper left, upper right, lower right, in that order.
void zk_gl_tex_rect(float x0, float y0, float x1, float y1, const float st[4][2]);
// The same quad's vertices only, inside a glBegin(GL_QUADS) of the caller's.
void zk_gl_tex_quad(float x0, float y0, float x1, float y1, const float st[4][2]);
// Binds a slot of the texture pool.
void zk_gl_bind(int slot);

// While one lives, quads are drawn without the depth test: the layers under
// everything else of a screen (a background, a veil, a band, the HUD's bars
// and panels). Such a layer lies at ZK_QUAD_Z and is drawn before any text
// of its frame, over nothing nearer than ZK_QUAD_Z, so the test (LEQUAL)
// would pass every one of its fragments; and what is drawn after it lies at
// ZK_QUAD_Z or nearer, so no later fragment needs its depth to pass or
// fail. The picture is the same; the software renderer no longer reads and
// writes depth for the largest quads of a screen, a cost that grows with the
// window's pixels. The test is left as it was found.
struct zk_gl_under_layer {
    zk_gl_under_layer();
    ~zk_gl_under_layer();
    zk_gl_under_layer(const zk_gl_under_layer &) = delete;
    zk_gl_under_layer &operator=(const zk_gl_under_layer &) = delete;
    bool depth_test_was_on;
};
