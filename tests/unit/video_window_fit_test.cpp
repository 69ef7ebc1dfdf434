// A window that does not fit the desktop's work area is shrunk to fit with
// its proportions kept; one that fits keeps its size.
#include <gtest/gtest.h>

#include "video/video.h"

namespace {

struct fit_case {
    int width, height, area_width, area_height;
    int fit_width, fit_height;
};

TEST(WindowFit, ShrinksToTheWorkAreaKeepingTheProportions)
{
    const fit_case cases[] = {
        {640, 480, 1280, 720, 640, 480},       // fits
        {1280, 720, 1280, 720, 1280, 720},     // exactly
        {1920, 1080, 1280, 720, 1280, 720},    // the same shape, smaller
        {1920, 1080, 1920, 1050, 1866, 1050},  // a panel: the height binds
        {1600, 1200, 1280, 1024, 1280, 960},   // 4:3 in 5:4: the width binds
        {3000, 500, 1280, 1024, 1280, 213},    // only too wide
        {500, 3000, 1280, 1024, 170, 1024},    // only too tall
    };
    for (const fit_case &c : cases) {
        const mwk_window_size fit = mwk_window_fit(c.width, c.height, c.area_width, c.area_height);
        EXPECT_EQ(fit.width, c.fit_width) << c.width << " x " << c.height << " in " << c.area_width << " x " << c.area_height;
        EXPECT_EQ(fit.height, c.fit_height) << c.width << " x " << c.height << " in " << c.area_width << " x " << c.area_height;
    }
}

}  // namespace
