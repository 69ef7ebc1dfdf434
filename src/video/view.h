// The drawing area and the two projections every picture is drawn with.
//
// The flat screen space of the overlays and menus is x -320 .. 320, y -240 ..
// 240 (origin in the middle, y up), the picture of a 4:3 window. In a window
// of another shape that space keeps its proportions and stays centred, and
// the visible space grows along the longer side: a wide window shows more on
// the left and right, a tall one more above and below. Everything placed in
// the 4:3 space stays where it was; what covers the whole screen (backgrounds,
// curtains, bands) reaches to the visible edges. The 3D view shows in the
// middle 4:3 part what a 4:3 window shows, and more around it.
#pragma once

struct mwk_view_record {
    int width, height;     // the drawing area, pixels
    float half_w, half_h;  // half the visible screen space: 320 x 240 at 4:3, one of them more otherwise
    float scale;           // pixels per unit of the screen space
};

extern mwk_view_record mwk_view;

// The view of a drawing area of width x height pixels (each at least 1).
mwk_view_record mwk_view_of(int width, int height);
// Makes the drawing area the view and the OpenGL viewport.
void mwk_view_set(int width, int height);
// Orthographic projection of the visible screen space (near 1, far 600) and
// an identity modelview; leaves the matrix mode on the modelview.
void mwk_view_ortho();
// The 3D projection: a vertical field of view of 70 degrees and the aspect
// 1.3333 over the middle 4:3 part, near 1, far 600, widened to the drawing
// area; leaves the matrix mode on the modelview.
void mwk_view_perspective();
// The visible edges of the screen space.
inline float mwk_view_left() { return -mwk_view.half_w; }
inline float mwk_view_right() { return mwk_view.half_w; }
inline float mwk_view_bottom() { return -mwk_view.half_h; }
inline float mwk_view_top() { return mwk_view.half_h; }
// A point of the screen space moved to the nearest corner of a pixel.
float mwk_view_snap_x(float x);
float mwk_view_snap_y(float y);
