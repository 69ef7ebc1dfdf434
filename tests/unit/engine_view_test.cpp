// The drawing area: how the screen space fills windows of every shape, and
// where full screen is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "video/video.h"
#include "video/view.h"

namespace {

// One window size in pixels and the view expected for it: half the visible width and height in
// units of the 640 by 480 space, and the pixels per unit. The scale is the smaller of width / 640
// and height / 480. For 1280x720 that is min(2, 1.5) = 1.5, so half_h stays 240 and half_w grows
// to 1280 / 2 / 1.5 = 426.67.
struct view_case {
    int width, height;
    float half_w, half_h, scale;
};

TEST(View, TheScreenSpaceKeepsItsProportionsAndWidensAlongTheLongerSide)
{
    const view_case cases[] = {
        {640, 480, 320.0f, 240.0f, 1.0f},          // the space as it was made
        {800, 600, 320.0f, 240.0f, 1.25f},         // every 4:3 window shows the space alone
        {1024, 768, 320.0f, 240.0f, 1.6f},
        {1280, 720, 426.66666f, 240.0f, 1.5f},     // wide: more on the left and right
        {1920, 1080, 426.66666f, 240.0f, 2.25f},
        {2560, 1080, 568.88889f, 240.0f, 2.25f},
        {1280, 1024, 320.0f, 256.0f, 2.0f},        // tall: more above and below
        {480, 640, 320.0f, 426.66666f, 0.75f},
        {320, 240, 320.0f, 240.0f, 0.5f},          // the smallest window
    };
    for (const view_case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const mwk_view_record v = mwk_view_of(c.width, c.height);
        EXPECT_EQ(v.width, c.width);
        EXPECT_EQ(v.height, c.height);
        EXPECT_NEAR(v.half_w, c.half_w, 1e-3);
        EXPECT_NEAR(v.half_h, c.half_h, 1e-3);
        // The scales in the table are exact binary fractions or close to them, so they get the
        // tight float comparison; the half sizes include thirds and need the wider margin.
        EXPECT_FLOAT_EQ(v.scale, c.scale);
        // The visible space spans the window exactly, pixels square.
        EXPECT_NEAR(2.0f * v.half_w * v.scale, c.width, 1e-2);
        EXPECT_NEAR(2.0f * v.half_h * v.scale, c.height, 1e-2);
    }
    // At 4:3 the edges are the space's own, to the bit.
    const mwk_view_record v = mwk_view_of(800, 600);
    EXPECT_EQ(v.half_w, 320.0f);
    EXPECT_EQ(v.half_h, 240.0f);
}

TEST(View, SnappedPointsLieOnPixelCorners)
{
    // The snap functions take no view argument and work from the global mwk_view, so the test
    // swaps in a known one and must put the old one back for the tests that follow.
    const mwk_view_record saved = mwk_view;
    mwk_view = mwk_view_of(1920, 1080);
    for (float x : {-426.6f, -310.0f, -0.3f, 0.0f, 13.37f, 300.2f}) {
        // From space units to pixels: shift by the half width, then scale. At 1920x1080, 13.37
        // lies at (13.37 + 426.667) * 2.25 = 990.08, so it snaps to pixel 990, which is 13.333 in
        // the space.
        const float px = (mwk_view_snap_x(x) + mwk_view.half_w) * mwk_view.scale;
        EXPECT_NEAR(px, std::round(px), 1e-3) << x;
        // Snapping goes to the nearest corner, so a point moves by at most half a pixel, here 0.5
        // / 2.25 = 0.22 units; the 1e-4 allows for float rounding.
        EXPECT_LE(std::fabs(mwk_view_snap_x(x) - x), 0.5f / mwk_view.scale + 1e-4f) << x;
    }
    for (float y : {-240.0f, -215.5f, 0.1f, 237.0f}) {
        const float py = (mwk_view_snap_y(y) + mwk_view.half_h) * mwk_view.scale;
        EXPECT_NEAR(py, std::round(py), 1e-3) << y;
        EXPECT_LE(std::fabs(mwk_view_snap_y(y) - y), 0.5f / mwk_view.scale + 1e-4f) << y;
    }
    mwk_view = saved;
}

// A requested size, the desktop and the modes on offer, with the plan wanted. In want the last
// value, fill, is 1 where the picture is drawn at the desktop's size without a mode switch, and 0
// where the requested size itself is used.
struct plan_case {
    const char *name;
    int width, height;
    mwk_desktop desktop;
    std::vector<mwk_screen_mode> modes;
    mwk_full_screen want;
};

TEST(FullScreenPlan, ASizeTheDisplayCannotSwitchToIsDrawnAtTheDesktopsSize)
{
    const mwk_desktop desktop{1, 1920, 1080, 32};
    const plan_case cases[] = {
        {"no mode can be switched to (Xvfb, XWayland)", 800, 600, desktop, {}, {1920, 1080, 1}},
        {"a mode the display offers", 800, 600, desktop, {{1920, 1080}, {1024, 768}, {800, 600}}, {800, 600, 0}},
        {"a mode the display does not offer", 640, 480, desktop, {{1920, 1080}, {800, 600}}, {1920, 1080, 1}},
        {"the desktop's own size needs no switch", 1920, 1080, desktop, {{1920, 1080}}, {1920, 1080, 1}},
        {"the desktop's size cannot be read", 800, 600, {0, 0, 0, 16}, {}, {800, 600, 0}},
    };
    for (const plan_case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty vector may give a null data(), so in the rows without modes the count of 0 has
        // to keep the plan from reading the list.
        const mwk_full_screen p =
            mwk_full_screen_plan(c.width, c.height, &c.desktop, c.modes.data(), static_cast<int>(c.modes.size()));
        EXPECT_EQ(p.width, c.want.width);
        EXPECT_EQ(p.height, c.want.height);
        EXPECT_EQ(p.fill, c.want.fill);
    }
}

}  // namespace
