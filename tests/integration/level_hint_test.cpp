// A level's hint of one word as long as a hint may be, of the widest letter,
// on the level banner of the real game in a real window: broken into the
// lines that fit between the banner and the prompt, none of it drawn off
// either edge.
#include <gtest/gtest.h>

#include <string>

#include "new_game_steps.h"
#include "support/harness.h"
#include "support/screens.h"
#include "support/session.h"

namespace {

using kx::image;

using LevelHint = kx::game_test;

TEST_F(LevelHint, OneLongWordIsBrokenIntoLinesInsideTheWindow)
{
    kx::game_session game("level-hint-long-word");
    kx::sandbox &box = game.box;
    const std::string level = box.path("long-word.lvl");
    kx::write_file(level, "hint " + std::string(200, 'W') +
                              "\nsize 1\nclock 5\nquota 1\nplane 0\n1\n");
    std::string error;
    ASSERT_TRUE(box.use_fixture_levels({level}, &error)) << error;

    game.start();
    kx::to_new_game_banner(game, kx::difficulty::normal);
    // The hint's lines stand under the banner, from y -50 down by 26 units.
    const auto hint_pixels = [](const image &i, double x0, double x1, double y0 = -30, double y1 = -145) {
        return kx::count_pixels(i, {kx::view_x(i, x0), kx::view_y(i, y0), kx::view_x(i, x1), kx::view_y(i, y1)},
                                kx::cyan);
    };
    const image shown = game.wait_for("the banner with its hint", [&](const image &i) {
        return kx::screen_kind(i) == "level start" && hint_pixels(i, -280, 280) > 2000;
    });
    const std::string png = game.shot("the banner with its hint");
    EXPECT_GT(hint_pixels(shown, -280, 280), 2000) << "the hint's lines in " << png;
    EXPECT_EQ(hint_pixels(shown, -320, -290), 0) << "the hint runs off the left edge in " << png;
    EXPECT_EQ(hint_pixels(shown, 290, 320), 0) << "the hint runs off the right edge in " << png;
    // Four lines, one under the other; none further down, over the prompt
    // (the clock's figures under it are of the hint's colour too).
    for (const double y : {-50.0, -76.0, -102.0, -128.0})
        EXPECT_GT(kx::count_pixels(shown, kx::text_box(shown, 0, y, 280), kx::cyan), 100) << y << " in " << png;
    EXPECT_EQ(hint_pixels(shown, -320, 320, -145, -190), 0) << "a line below the fourth in " << png;
    ASSERT_TRUE(kx::request_close());
    const kx::run_result r = game.finish(20.0);
    EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
