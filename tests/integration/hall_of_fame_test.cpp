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

namespace {

using kx::count_pixels;
using kx::image;
using kx::rgb;

bool name_ink(const rgb &c) { return c.b >= 180 && c.b - c.r >= 40; }

using kx::MAIN_ROWS;
using kx::MENU_ROWS;

// Level 1 of the fixture set on easy, played to its end with the quota
// missed and given up: the name entry, its cursor on A.
void play_to_the_name_entry(const std::string &win, const std::string &png)
{
    kx::skip_to_main_menu(win);
    kx::wait_for_band(png, 20, MAIN_ROWS);
    kx::keys(win, {"space"});  // START: the new-game menu on CANCEL
    kx::wait_for_band(png, -180, MENU_ROWS);
    kx::keys(win, {"Up", "Up", "Up"});
    kx::wait_for_band(png, -30, MENU_ROWS);
    kx::keys(win, {"space"});  // EASY: clock 8, quota 4
    const rgb clear = kx::PLAY_CLEAR;
    kx::wait_for_view(png, [&](const image &i) { return kx::near(i.at(5, i.height / 3), clear.r, clear.g, clear.b); },
                      30.0);
    kx::keys(win, {"space"});
    ASSERT_FALSE(kx::wait_for_idle_clock(png).empty());
    kx::keys(win, {"space", "Up", "space"});  // pick, move up a plane, swap: three blocks go

    // The level end with the quota missed; the tally runs out, then give up.
    const image tally = kx::wait_for_view(png, [](const image &i) { return kx::near(i.at(5, i.height / 3), 76, 25, 25); },
                                          60.0);
    ASSERT_TRUE(kx::near(tally.at(5, tally.height / 3), 76, 25, 25));
    kx::wait_seconds(7.0);
    kx::keys(win, {"Escape"}, 2.0);
}

// The hall of fame after the name: the new name on the third row alone.
void expect_hall_with_the_new_name(const std::string &png)
{
    const image hof = kx::wait_for_band(png, -180, MENU_ROWS, 30.0);
    for (int row = 0; row < HISCORE_COUNT; ++row) {
        const kx::rect names{kx::view_x(hof, -230), kx::view_y(hof, 70 - 40 * row), kx::view_x(hof, -100),
                             kx::view_y(hof, 70 - 40 * row - 18)};
        if (row == 2)
            EXPECT_GE(count_pixels(hof, names, name_ink), 15) << "the new name";
        else
            EXPECT_EQ(count_pixels(hof, names, name_ink), 0) << "row " << row;
    }
}

// From the hall of fame: the main menu, the exit question, YES.
void leave_from_the_hall(const std::string &win, const std::string &png, kx::sandbox &box)
{
    kx::keys(win, {"space"});  // back to the main menu on HALL OF FAME
    kx::wait_for_band(png, -130, MAIN_ROWS);
    kx::keys(win, {"Down", "space"});
    kx::wait_for_band(png, -30, {-30.0, -80.0});
    kx::keys(win, {"Escape", "space"});
    const kx::run_result r = box.finish(30.0);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;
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

// The name begun on the on-screen grid and finished on the keyboard: K from
// the grid (Down to L, Left to K, Ok), then X, a space, 7, Backspace and 9
// typed, and Enter to accept. A single game, so that the whole run stays
// well within its time on a busy machine.
TEST(HallOfFame, AGivenUpGameEntersTheTypedNameInTheTableAndTheFile)
{
    if (!kx::built_data_present())
        GTEST_SKIP() << "data/ is not built";
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    kx::private_display display;
    ASSERT_TRUE(display.ready());
    kx::sandbox box("hall-of-fame");
    std::string error;
    ASSERT_TRUE(box.use_fixture_levels({kx::source_dir() + "/tests/fixtures/play/one-match.lvl"}, &error))
        << error;
    kx::in_dir(box.dir(), kx::write_low_hall_table);

    const std::string win = kx::start_game(box);
    ASSERT_FALSE(win.empty());
    const std::string png = box.path("view.png");
    play_to_the_name_entry(win, png);
    kx::keys(win, {"Down", "Left", "space"});
    kx::keys(win, {"x", "space", "7", "BackSpace", "9", "Return"});
    expect_hall_with_the_new_name(kx::binary_dir() + "/test-scratch/shots/hall-of-fame-entry.png");
    leave_from_the_hall(win, png, box);
    expect_the_table_with(box, "KX 9");
}

}  // namespace
