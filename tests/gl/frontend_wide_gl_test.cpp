// A 1280 x 720 window, read back pixel for pixel: every quad that covers the
// screen (curtain, menu background, options veil, HOW TO PLAY's darker page,
// level-end bands, top bar, highlight band) reaches the window's edges and
// the HUD's panels stand in its corners, the 4:3 space standing in the
// middle. The window is on a display of its own, large enough to hold it.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/system.h"
#include "frontend/menu_ids.h"
#include "video/frame_stats.h"
#include "video/view.h"
#include "flow/outputs.h"
#include "frontend/globals.h"
#include "frontend/hud.h"
#include "frontend/hud_items.h"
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
    zk_frame.tris = 0;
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

    // HOW TO PLAY darkens the veil further in the same pass: the pixels are
    // those of the veil with a black of 0.8 drawn over it, to the edges.
    f = draw([] {
        menu_background();
        zk_options_veil();
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_TEXTURE_2D);
        zk_gl_rect(mwk_view_left(), mwk_view_bottom(), mwk_view_right(), mwk_view_top(),
                   {0.0f, 0.0f, 0.0f, 0.8f});
        glDisable(GL_BLEND);
    });
    const frame composed = draw([] {
        menu_background();
        zk_options_veil(0.8f);
    });
    int off = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const pixel a = f.at(x, y), b = composed.at(x, y);
            off += std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1;
        }
    EXPECT_EQ(off, 0) << "veil and black in one pass";
    menu_sys = MENU_HOWTO;
    menu_fx = 0.0f;
    f = draw([] {
        menu_background();
        menu_howto();
    });
    for (float y : {238.0f, -238.0f}) {
        const pixel middle = f.at(W / 2, frame::row(y));
        for (int x : {0, W - 1}) {
            const pixel edge = f.at(x, frame::row(y));
            EXPECT_TRUE(std::abs(edge.r - middle.r) <= 1 && std::abs(edge.g - middle.g) <= 1)
                << "HOW TO PLAY's page at x " << x << ", y " << y;
        }
    }
    menu_sys = 0;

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
    // The combo and bonus panels stand in the window's lower corners, their
    // texts on them.
    frontend_load_game(frontend_busy_game(STATE_PLAY));
    time_fx = combo_fx = bonus_fx = 0;
    f = draw(zk_hud_draw);
    for (int x : {0, W - 1})
        EXPECT_TRUE(any(f.at(x, H - 1)) && any(f.at(x, frame::row(-120.0f))))
            << "panel in the corner at x " << x;
    int labels = 0;
    for (const zk_text_item &item : zk_hud_text_items()) {
        if (item.text == "combo") {
            EXPECT_FLOAT_EQ(item.x, mwk_view_left() + 50.0f);
            ++labels;
        }
        if (item.text == "bonus") {
            EXPECT_FLOAT_EQ(item.x, mwk_view_right() - 50.0f);
            ++labels;
        }
    }
    EXPECT_EQ(labels, 2) << "the panels' labels";
    frontend_release_builtin_font();
    mwk_system.settings = nullptr;
    // Allegro lets go of the display before the display goes.
    allegro_exit();
}

}  // namespace
