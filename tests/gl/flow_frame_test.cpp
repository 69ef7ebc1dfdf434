// The pass in a real window: frame skipping after a slow frame, and the
// curtain's threshold.
#include <gtest/gtest.h>

#include <allegro.h>

#include <chrono>
#include <thread>

#include "engine/settings.h"
#include "engine/system.h"
#include "flow/outputs.h"
#include "frontend/globals.h"
#include "game/game.h"
#include "gl/test_window.h"
#include "video/frame_stats.h"

namespace {

struct FlowFrame : ::testing::Test {
    mwk_settings settings{};

    void SetUp() override
    {
        ASSERT_TRUE(test_window_open(640, 480)) << "needs the X display: " << allegro_error;
        ASSERT_EQ(install_timer(), 0);
        mwk_settings_defaults(&settings);
        mwk_system.settings = &settings;
        flow = flow_record{};
        fskip_hold = 0.0f;
    }
    void TearDown() override { mwk_system.settings = nullptr; }
};

int drawn;
void slow_frame()
{
    ++drawn;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}
void quick_frame() { ++drawn; }

TEST_F(FlowFrame, ASlowFrameIsPaidOffByPassesWithoutDrawing)
{
    drawn = 0;
    flow_frame_or_skip(slow_frame, nullptr);
    EXPECT_GE(fskip_hold, 50.0f - FLOW_FRAME_MS - 0.5f);  // the frame's time less one frame's worth

    // After a frame of just under 50 ms: two passes draw nothing, the third
    // draws again.
    fskip_hold = 49.9f - FLOW_FRAME_MS;
    drawn = 0;
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FALSE(flow_frame_due()) << pass;
        flow_frame_or_skip(quick_frame, nullptr);
    }
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(flow_frame_due());
    flow_frame_or_skip(quick_frame, nullptr);
    EXPECT_EQ(drawn, 1);
}

TEST_F(FlowFrame, TheCurtainDrawsOnlyAboveItsThreshold)
{
    const struct { float strength; uint32_t tris; } cases[] = {{0.0f, 0}, {0.001f, 0}, {0.0011f, 2}, {1.0f, 2}};
    for (const auto &c : cases) {
        zk_frame.tris = 0;
        flow_curtain_white(c.strength);
        fade_curtain();
        EXPECT_EQ(zk_frame.tris, c.tris) << c.strength;
    }
}

}  // namespace
