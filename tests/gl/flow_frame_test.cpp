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

// One pass: the tick of the 60 Hz timer when `ticked`, its step, then the
// frame or the skip. No timer runs here: a pass that owes no frame sleeps
// its longest, FLOW_LONGEST_SLEEP_MS.
void pass(void (*frame)(), bool ticked = true)
{
    if (ticked)
        mwk_system.tick = 1;
    flow_take_tick();
    flow_frame_or_skip(frame, nullptr);
}

TEST_F(FlowFrame, ASlowFrameIsPaidOffByStepsWithoutDrawing)
{
    drawn = 0;
    pass(slow_frame);
    EXPECT_EQ(drawn, 1);
    EXPECT_GE(fskip_hold, 50.0f - FLOW_FRAME_MS - 0.5f);  // the frame's time less one frame's worth

    // After a frame of just under 50 ms: two steps draw nothing, the third
    // draws again.
    fskip_hold = 49.9f - FLOW_FRAME_MS;
    drawn = 0;
    for (int step = 0; step < 2; ++step) {
        mwk_system.tick = 1;
        EXPECT_FALSE(flow_frame_due()) << step;
        pass(quick_frame, false);
    }
    EXPECT_EQ(drawn, 0);
    pass(quick_frame);
    EXPECT_EQ(drawn, 1);
    // The frame shows the three steps; none was shown twice.
    EXPECT_EQ(flow.frames_repeated, 0u);
    EXPECT_EQ(flow.steps_undrawn, 2u);
}

TEST_F(FlowFrame, AFrameIsDrawnOnlyAfterAStep)
{
    drawn = 0;
    pass(quick_frame, false);  // no tick came: nothing to show anew
    EXPECT_EQ(drawn, 0);
    pass(quick_frame);
    EXPECT_EQ(drawn, 1);
    pass(quick_frame, false);
    pass(quick_frame, false);
    EXPECT_EQ(drawn, 1) << "a frame repeated the last step";
    pass(quick_frame);
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(flow.steps, 2u);
    EXPECT_EQ(flow.frames, 2u);
    EXPECT_EQ(flow.frames_repeated, 0u);
    EXPECT_EQ(flow.steps_undrawn, 0u);
}

TEST_F(FlowFrame, BehindAnotherWindowEveryFifteenthStepIsDrawnAndUnseenNone)
{
    drawn = 0;
    flow.background = FLOW_BEHIND;
    for (uint32_t step = 1; step <= 2 * FLOW_BACKGROUND_STEPS_PER_FRAME; ++step) {
        pass(quick_frame);
        EXPECT_EQ(drawn, static_cast<int>(step / FLOW_BACKGROUND_STEPS_PER_FRAME)) << step;
    }
    EXPECT_EQ(flow.steps_undrawn, 2 * (FLOW_BACKGROUND_STEPS_PER_FRAME - 1));
    flow.background = FLOW_UNSEEN;
    for (uint32_t step = 1; step <= FLOW_BACKGROUND_STEPS_PER_FRAME + 1; ++step)
        pass(quick_frame);
    EXPECT_EQ(drawn, 2);
    // Back in front, the next step is drawn at once.
    flow.background = FLOW_IN_FRONT;
    pass(quick_frame);
    EXPECT_EQ(drawn, 3);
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
