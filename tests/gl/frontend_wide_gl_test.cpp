// A 1280 x 720 window, read back pixel for pixel: every quad that covers the
// screen (curtain, menu background, options veil, level-end bands, top bar,
// highlight band) reaches the window's edges, the 4:3 space standing in the
// middle. The window is on a display of its own, large enough to hold it.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/system.h"
#include "video/view.h"
#include "flow/outputs.h"
#include "frontend/globals.h"
#include "frontend/hud.h"
#include "frontend/gl2d.h"
#include "frontend/menu_frame.h"
#include "frontend/options_veil.h"
#include "frontend/screens.h"
#include "frontend_sample.h"
#include "frontend_window.h"
#include "game/game.h"
#include "world/texturepool.h"
#include "support/harness.h"
#include "test_window.h"

namespace {

constexpr int W = 1280, H = 720;

struct pixel {
    int r, g, b;
};

struct frame {
    std::vector<unsigned char> data;
    // Window pixel (x from the left, y from the top).
    pixel at(int x, int y) const
    {
        const unsigned char *p = &data[3 * ((H - 1 - y) * W + x)];
        return {p[0], p[1], p[2]};
    }
    // The window row of a height of the screen space.
    static int row(float y) { return static_cast<int>((mwk_view.half_h - y) * mwk_view.scale); }
};

frame draw(const std::function<void()> &picture)
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    zk_game.tris = 0;
    picture();
    glFinish();
    frame f;
    f.data.assign(W * H * 3, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, f.data.data());
    return f;
}

// The rows [top, bottom) in which every pixel passes `lit`.
int unlit_pixels(const frame &f, int top, int bottom, const std::function<bool(const pixel &)> &lit)
{
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, H); ++y)
        for (int x = 0; x < W; ++x)
            n += !lit(f.at(x, y));
    return n;
}

TEST(WideWindowGl, EveryQuadThatCoversTheScreenReachesTheWindowsEdges)
{
    kx::private_display display("1280x720x24");
    ASSERT_TRUE(display.ready());
    ASSERT_TRUE(gl_window_open(W, H, 32)) << allegro_error;
    EXPECT_NEAR(mwk_view.half_w, 426.667f, 1e-3);
    EXPECT_EQ(mwk_view.half_h, 240.0f);
    std::array<std::array<uint8_t, 3>, ZK_TEX_COUNT> white{};
    for (auto &c : white)
        c = {200, 200, 200};
    test_window_slot_textures(white);
    DATAFILE data[2]{};
    ASSERT_TRUE(frontend_use_builtin_font(data));
    mwk_settings settings{};
    settings.detail = 1;
    mwk_system.settings = &settings;
    frontend_reset_flow_globals();
    const auto any = [](const pixel &p) { return p.r + p.g + p.b > 0; };

    // The white curtain half closed over black: one grey everywhere.
    flow_curtain_white(0.5f);
    frame f = draw(fade_curtain);
    EXPECT_EQ(unlit_pixels(f, 0, H, [](const pixel &p) { return std::abs(p.r - 127) <= 2; }), 0) << "curtain";
    flow_curtain_white(0.0f);

    f = draw(menu_background);
    EXPECT_EQ(unlit_pixels(f, 0, H, any), 0) << "menu background";

    f = draw([] {
        menu_base_start();
        zk_options_veil();
        menu_base_end();
    });
    EXPECT_EQ(unlit_pixels(f, 0, H, [](const pixel &p) { return p.r >= 20; }), 0) << "options veil";

    // The highlight band on row 0 (y -30), from edge to edge.
    f = draw([] {
        menu_base_start();
        menu_base_end();
    });
    const int band = frame::row(-30.0f);
    EXPECT_GT(f.at(0, band).b, 20) << "band at the left edge";
    EXPECT_GT(f.at(W - 1, band).b, 20) << "band at the right edge";

    // The level end's bands, two thirds closed, and the top bar.
    frontend_load_game(frontend_busy_game(STATE_LEVEL_END));
    time_fx = combo_fx = bonus_fx = 200;
    f = draw(zk_hud_draw);
    EXPECT_EQ(unlit_pixels(f, frame::row(-55.0f), H, any), 0) << "bottom band";
    EXPECT_EQ(unlit_pixels(f, frame::row(188.0f), frame::row(55.0f), any), 0) << "top band";
    for (int y = frame::row(238.0f); y < frame::row(192.0f); ++y) {
        const pixel middle = f.at(W / 2 + 200, y);
        for (int x : {0, W - 1}) {
            const pixel edge = f.at(x, y);
            EXPECT_TRUE(std::abs(edge.r - middle.r) <= 2 && std::abs(edge.b - middle.b) <= 2)
                << "top bar at x " << x << ", row " << y;
        }
    }
    frontend_release_builtin_font();
    mwk_system.settings = nullptr;
    // Allegro lets go of the display before the display goes.
    allegro_exit();
}

}  // namespace
