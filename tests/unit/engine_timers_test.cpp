#include <gtest/gtest.h>

#include <string>

#include "engine/timers.h"
#include "program_state.h"

namespace {

std::string title(uint32_t fps, int statistics, uint32_t tris, uint32_t dropped)
{
    char buf[260];
    mwk_title_text(buf, sizeof buf, fps, statistics, tris, dropped);
    return buf;
}

// Starts from the global records of a new process.
struct Timers : kx::fresh_state_test {};

TEST_F(Timers, WindowTitleFormats)
{
    EXPECT_EQ(title(60, 0, 3000, 1000), "Zorvane Kestrix II - FPS: 60");
    EXPECT_EQ(title(0, 0, 0, 0), "Zorvane Kestrix II - FPS: 0");
    EXPECT_EQ(title(58, 1, 3000, 1000),
              "Zorvane Kestrix II - FPS: 58 - Tris: 3000 - Dropped: 1000 - Efficiency: 25.00%");
    EXPECT_EQ(title(58, 1, 3000, 0),
              "Zorvane Kestrix II - FPS: 58 - Tris: 3000 - Dropped: 0 - Efficiency: 0.00%");
    // Nothing considered in the last frame: shown as 0.00 rather than a NaN.
    EXPECT_EQ(title(1, 1, 0, 0), "Zorvane Kestrix II - FPS: 1 - Tris: 0 - Dropped: 0 - Efficiency: 0.00%");
}

}  // namespace
