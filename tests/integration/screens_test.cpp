// The real game under Xvfb, driven with real key events from the intro to the
// level end: each screen is captured (build/test-scratch/screens/) and checked
// for what must be on it, then the game is left through its menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/harness.h"
#include "support/screens.h"
#include "support/session.h"

namespace {

using kx::bright;
using kx::count_pixels;
using kx::cyan;
using kx::green;
using kx::image;
using kx::intro_presents;
using kx::lilac;
using kx::MISSED_CLEAR;
using kx::red;
using kx::rgb;
using kx::sides_clear;
using kx::text_box;
using kx::title_picture;

// Pixels that stand out from a plain background colour: text of any colour.
auto ink_on(rgb bg)
{
    return [bg](const rgb &c) {
        return std::max({std::abs(c.r - bg.r), std::abs(c.g - bg.g), std::abs(c.b - bg.b)}) > 60;
    };
}

const rgb PLAY_CLEAR = kx::PLAY_CLEAR;

void expect_main_menu(const image &img)
{
    EXPECT_GE(count_pixels(img, text_box(img, 0, 70, 70), cyan), 30) << "MAIN MENU";
    EXPECT_GE(count_pixels(img, text_box(img, 0, 20, 50), bright), 30) << "START";
    EXPECT_GE(count_pixels(img, text_box(img, 0, -30, 80), bright), 30) << "HOW TO PLAY";
    EXPECT_GE(count_pixels(img, text_box(img, 0, -80, 60), bright), 30) << "OPTIONS";
    EXPECT_GE(count_pixels(img, text_box(img, 0, -130, 80), bright), 30) << "HALL OF FAME";
    EXPECT_GE(count_pixels(img, text_box(img, 0, -180, 40), red), 20) << "EXIT";
    EXPECT_EQ(count_pixels(img, text_box(img, 0, -55, 120), bright), 0) << "between the rows";
    EXPECT_TRUE(kx::band_on(img, 20)) << "band on START";
}

// The ten rows of the controls table: labels in the outer columns, key
// names in green towards the divider. The glyphs hang below their line.
void expect_controls_table(const image &img)
{
    const double rows[] = {220, 180, 140, 100, 60};
    for (double y : rows) {
        const double mid = y - 8;
        EXPECT_GE(count_pixels(img, text_box(img, -250, mid, 50), bright), 10) << "left label at " << y;
        EXPECT_GE(count_pixels(img, text_box(img, -80, mid, 70), green), 8) << "left key at " << y;
        EXPECT_GE(count_pixels(img, text_box(img, 250, mid, 50), bright), 10) << "right label at " << y;
        EXPECT_GE(count_pixels(img, text_box(img, 80, mid, 70), green), 8) << "right key at " << y;
    }
    EXPECT_GE(count_pixels(img, text_box(img, 0, -80, 100), bright), 30) << "REDEFINE CONTROLS";
    EXPECT_GE(count_pixels(img, text_box(img, 0, -130, 100), green), 30) << "SAVE AND RETURN";
    EXPECT_GE(count_pixels(img, text_box(img, 0, -180, 100), bright), 30) << "RESET CHANGES";
    EXPECT_TRUE(kx::band_on(img, -130)) << "band on SAVE AND RETURN";
}

// The top bar of the HUD: score on the left, level number in the middle,
// block counter on the right, all in (105, 205, 205).
void expect_top_bar(const image &img)
{
    EXPECT_GE(count_pixels(img, {kx::view_x(img, -310), 2, kx::view_x(img, -200), 22}, cyan), 20) << "score";
    EXPECT_GE(count_pixels(img, {kx::view_x(img, -20), 2, kx::view_x(img, 20), 22}, cyan), 8) << "level";
    EXPECT_GE(count_pixels(img, {kx::view_x(img, 220), 2, kx::view_x(img, 310), 22}, cyan), 15) << "counter";
}

bool pause_settled(const image &img)
{
    // The letters of GAME PAUSED have gathered on their line: none above or below it.
    return count_pixels(img, text_box(img, 0, 80, 80), bright) >= 40 &&
           count_pixels(img, text_box(img, 0, 130, 250), bright) == 0 &&
           count_pixels(img, text_box(img, 0, 40, 250), bright) == 0 && kx::band_on(img, -30) &&
           sides_clear(img, PLAY_CLEAR) &&
           kx::near(img.at(img.width / 2, kx::view_y(img, 20)), PLAY_CLEAR.r, PLAY_CLEAR.g, PLAY_CLEAR.b);
}

// The whole tally of a missed quota with the two prompts in place.
bool tally_settled(const image &img)
{
    return sides_clear(img, MISSED_CLEAR) && count_pixels(img, text_box(img, 0, -200, 80), lilac) >= 20 &&
           count_pixels(img, text_box(img, 0, -160, 200), ink_on(MISSED_CLEAR)) >= 60;
}

void expect_tally(const image &img)
{
    const auto ink = ink_on(MISSED_CLEAR);
    EXPECT_GE(count_pixels(img, text_box(img, 0, 160, 70), ink), 40) << "AFTERMATH";
    EXPECT_GE(count_pixels(img, text_box(img, 0, 120, 110), ink), 40) << "Level not completed";
    for (double y : {30.0, -10.0, -50.0}) {
        EXPECT_GE(count_pixels(img, text_box(img, -220, y - 8, 80), ink), 40) << "label at " << y;
        EXPECT_GE(count_pixels(img, text_box(img, 260, y - 8, 40), ink), 15) << "amount at " << y;
    }
    EXPECT_EQ(count_pixels(img, text_box(img, 0, 75, 250), ink), 0) << "between the result and the bonuses";
    EXPECT_GE(count_pixels(img, text_box(img, 0, -200, 80), lilac), 20) << "CONTINUES: 3";
    expect_top_bar(img);
}

using Screens = kx::game_test;

TEST_F(Screens, FromTheIntroToTheTallyEachScreenShowsWhatItMust)
{
    kx::game_session game("screens");
    game.use_levels({"play/one-match.lvl"});
    game.start();

    image img = game.wait_for("intro", intro_presents, 40.0);
    img = game.choose("Escape", "title");
    EXPECT_TRUE(title_picture(img)) << "title";

    img = game.leave_title(img);
    expect_main_menu(img);

    game.walk("main menu", "Down", {-30, -80});
    game.choose_row("space", "options", -180);  // BACK TO MAIN MENU highlighted
    game.walk("options", "Up", {-130, -80});
    img = game.choose_row("space", "controls", -130);  // SAVE AND RETURN highlighted
    expect_controls_table(img);

    game.choose_row("space", "options", -80);  // back in the options on CONTROLS
    game.walk("options", "Down", {-130, -180});
    game.choose_row("space", "main menu", -80);  // the main menu on OPTIONS
    game.walk("main menu", "Up", {-30, 20});
    game.choose_row("space", "new game", -180);  // START: the new-game menu on CANCEL
    game.walk("new game", "Up", {-130, -80, -30});

    // The level banner once the white curtain has cleared.
    img = game.choose("space", "level start");  // EASY
    EXPECT_GE(count_pixels(img, text_box(img, 0, 0, 60), bright), 30) << "Level 01";

    img = game.choose("space", "level play");
    EXPECT_TRUE(sides_clear(img, PLAY_CLEAR));
    expect_top_bar(img);
    EXPECT_GE(count_pixels(img, text_box(img, 0, -215, 30), cyan), 15) << "idle clock";

    game.press("Escape");
    img = game.wait_for("pause", pause_settled);
    EXPECT_GE(count_pixels(img, text_box(img, 0, -30, 60), bright), 30) << "CONTINUE";
    EXPECT_GE(count_pixels(img, text_box(img, 0, -80, 110), red), 30) << "EXIT TO MAIN MENU";
    EXPECT_FALSE(kx::band_on(img, -80));
    expect_top_bar(img);

    game.press("space");  // CONTINUE; the idle clock runs out
    img = game.wait_for("aftermath", [](const image &i) { return tally_settled(i) && kx::tally_over(i); }, 90.0);
    expect_tally(img);

    // Give up: no score to enter, so GAME OVER; then the hall of fame.
    game.choose("Escape", "game over");
    game.choose_row("space", "hall of fame", -180);
    game.choose_row("space", "main menu", -130);  // on HALL OF FAME
    game.press("Down");  // EXIT
    game.wait_for_menu("main menu", -180, kx::MAIN_ROWS);
    EXPECT_EQ(game.quit_from_exit().status, 0) << game.box.log();
}

}  // namespace
