// A whole short game in the real window: level 1 of a fixture set played to
// its end with the quota missed, given up, a name typed partly on the
// on-screen keyboard and partly on the real one; the hall of fame shows it
// and user/hiscore.dat keeps it.
#include <gtest/gtest.h>

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "hiscore/hiscore.h"
#include "support/hall_table.h"
#include "support/harness.h"
#include "support/screens.h"
#include "support/session.h"

namespace {

using kx::count_pixels;
using kx::image;
using kx::rgb;

// A letter of a row of the table. The rows' colour pulses from (55, 55,
// 205) to (155, 155, 205), added over the background (c + b (1 - c)): at
// the top of the pulse red comes within 40 of blue over the light squares,
// and only the blue stays high at every phase, above any of the
// background's (under 160 at these rows, 205 or more in the letters).
bool name_ink(const rgb &c) { return c.b >= 190; }

using kx::MENU_ROWS;

// Level 1 of the fixture set on easy, played to its end with the quota
// missed and given up: the name entry, its cursor on A.
void play_to_the_name_entry(kx::game_session &game)
{
    game.to_main_menu();
    game.choose_row("space", "new game", -180);  // START: the new-game menu on CANCEL
    game.walk("new game", "Up", {-130, -80, -30});
    game.choose("space", "level start");  // EASY: clock 8, quota 4
    game.choose("space", "level play");
    game.type({"space", "Up", "space"});  // pick, move up a plane, swap: three blocks go

    // The level end with the quota missed; the tally runs out, then give up.
    game.wait_for_screen("tally", 60.0);
    game.choose("Escape", "name entry");
}

// The hall of fame after the name: the new name on the third row alone.
void expect_hall_with_the_new_name(const image &hof)
{
    for (int row = 0; row < HISCORE_COUNT; ++row) {
        const kx::rect names{kx::view_x(hof, -230), kx::view_y(hof, 70 - 40 * row), kx::view_x(hof, -100),
                             kx::view_y(hof, 70 - 40 * row - 18)};
        if (row == 2)
            EXPECT_GE(count_pixels(hof, names, name_ink), 15) << "the new name";
        else
            EXPECT_EQ(count_pixels(hof, names, name_ink), 0) << "row " << row;
    }
}

void expect_the_table_with(const kx::sandbox &box, const char *name)
{
    kx::in_dir(box.dir(), kx::read_hall_table);
    const uint32_t scores[HISCORE_COUNT] = {900000, 800000, 1231, 1000, 500};
    for (int i = 0; i < HISCORE_COUNT; ++i)
        EXPECT_EQ(hiscore_entries[i].score, scores[i]) << i;
    EXPECT_STREQ(hiscore_entries[2].name, name);
    EXPECT_EQ(hiscore_entries[2].level, 1);
    EXPECT_STREQ(hiscore_entries[3].name, "");
}

// The key of the name entry's grid the ring stands on: the keys are cyan,
// the selected one white inside a red ring.
bool ring_on(const image &img, double x, double y)
{
    const auto ring = [](const kx::rgb &c) { return c.r >= 150 && c.r - c.g >= 60 && c.r - c.b >= 60; };
    return kx::screen_kind(img) == "name entry" && count_pixels(img, kx::text_box(img, x, y, 25), ring) >= 20;
}

using HallOfFame = kx::game_test;

// The name begun on the on-screen grid and finished on the keyboard: K from
// the grid (Down to L, Left to K, Ok), then X, a space, 7, Backspace and 9
// typed, and Enter to accept. A single game, so that the whole run stays
// well within its time on a busy machine.
TEST_F(HallOfFame, AGivenUpGameEntersTheTypedNameInTheTableAndTheFile)
{
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    kx::game_session game("hall-of-fame");
    game.use_levels({"play/one-match.lvl"});
    kx::in_dir(game.box.dir(), kx::write_low_hall_table);

    game.start();
    play_to_the_name_entry(game);
    game.press("Down");  // L
    game.wait_for("ring on L", [](const image &i) { return ring_on(i, -220, -30); }, 10.0);
    game.press("Left");  // K
    game.wait_for("ring on K", [](const image &i) { return ring_on(i, 220, 10); }, 10.0);
    game.press("space");
    game.type({"x", "space", "7", "BackSpace", "9", "Return"});
    expect_hall_with_the_new_name(game.wait_for_menu("hall of fame", -180, MENU_ROWS));
    const kx::run_result end = game.leave_from_the_hall();
    EXPECT_EQ(end.status, 0) << end.err;
    expect_the_table_with(game.box, "KX 9");
}

}  // namespace
