// What the menu frame, the text menus and the option screens show for the
// values they read.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "flow/menus/menu_screen.h"
#include "frontend/menu_frame.h"
#include "frontend/options_veil.h"
#include "frontend/screen_items.h"
#include "frontend/text.h"
#include "frontend_support.h"
#include "input/vgamepad.h"

namespace {

using MenuTest = FrontendTest;
// The exact flag set that a line of the text menus must carry: the flags are compared for
// equality, so an extra effect on one line fails as surely as a missing one.
const int ITEM = TEXT_FX_CENTER | TEXT_FX_SHADOW;

// One line a text menu must show, in list order. `speed` is the horizontal shift per unit of
// menu_fx, and a negative speed slides the line against the others; `y` and `color` must not
// change with the slide.
struct expected_line {
    const char *text;
    float y, speed;
    zk_rgb color;
};

// Takes the builder itself, not a finished list, because the positions depend on the global
// menu_fx and the list must be built again for each slide. With speed 3, START stands at x 0 at
// rest, at 300 for menu_fx 100 and at -1920 for -640.
void expect_lines(zk_text_list (*build)(), std::initializer_list<expected_line> lines)
{
    for (float f : {0.0f, 100.0f, -640.0f}) {
        menu_fx = f;
        const zk_text_list list = build();
        // The sizes must match before the loop indexes `list`. A failed ASSERT leaves this helper
        // only, so the calling test goes on with its next menu.
        ASSERT_EQ(list.size(), lines.size());
        size_t i = 0;
        for (const expected_line &l : lines) {
            const zk_text_item &item = list[i++];
            EXPECT_EQ(item.text, l.text);
            EXPECT_EQ(item.y, l.y) << l.text;
            EXPECT_FLOAT_EQ(item.x, l.speed * f) << l.text << " at " << f;
            EXPECT_EQ(item.flags, ITEM);
            EXPECT_RGB(item.color, l.color.r, l.color.g, l.color.b) << l.text;
        }
    }
}

TEST_F(MenuTest, TextMenusShowTheirLinesStaggeredBySlide)
{
    const zk_rgb T{105, 205, 205}, I{205, 205, 205}, R{205, 105, 105};
    expect_lines(menu_main_items, {{"MAIN MENU", 70, -1, T},
                                   {"START", 20, 3, I},
                                   {"HOW TO PLAY", -30, 2.5f, I},
                                   {"OPTIONS", -80, 2, I},
                                   {"HALL OF FAME", -130, 1.5f, I},
                                   {"EXIT", -180, 1, R}});
    expect_lines(menu_newgame_items, {{"NEW GAME", 30, -1, T},
                                      {"EASY", -30, 2.5f, I},
                                      {"NORMAL", -80, 2, I},
                                      {"HARD", -130, 1.5f, I},
                                      {"CANCEL", -180, 1, R}});
    expect_lines(menu_exitconfirm_items,
                 {{"REALLY EXIT?", 30, -1, T}, {"NO", -30, 1.5f, I}, {"YES", -80, 1, R}});
    // BACK TO MAIN MENU has the ordinary colour here, unlike CANCEL in the new-game menu, though
    // both stand at -180 and slide at speed 1.
    expect_lines(menu_options_items, {{"OPTIONS", 30, -1, T},
                                      {"AUDIO", -30, 2.5f, I},
                                      {"CONTROLS", -80, 2, I},
                                      {"VISUALS/PERFORMANCE", -130, 1.5f, I},
                                      {"BACK TO MAIN MENU", -180, 1, I}});
}

// Each condition that hides the band is broken alone and put back before the next one, so a
// failure points to a single cause. The first check relies on the resting menu state the fixture
// sets up.
TEST_F(MenuTest, BandOnlyWhileStillAndNotCapturing)
{
    EXPECT_TRUE(zk_menu_band_shown());
    menu_fx = 0.5f;
    EXPECT_FALSE(zk_menu_band_shown());
    menu_fx = 0.0f;
    // A direction alone hides the band, even while menu_fx is still 0: the slide has been asked
    // for but has not moved yet.
    menu_dir = -1;
    EXPECT_FALSE(zk_menu_band_shown());
    menu_dir = 0;
    menu_sys = MENU_DEFININGCONTROLS;
    EXPECT_FALSE(zk_menu_band_shown());
    // Steps through the screen ids from the first page to the last, so the ids of the pages have
    // to stay consecutive.
    for (int32_t page = MENU_HOWTO; page <= MENU_HOWTO_LAST; ++page) {
        menu_sys = page;
        EXPECT_FALSE(zk_menu_band_shown()) << "HOW TO PLAY page " << page;
    }
    // Back on an option screen with nothing else changed, the band returns: the hiding belongs to
    // the screen shown and leaves no state behind.
    menu_sys = MENU_SETPERF;
    EXPECT_TRUE(zk_menu_band_shown());
    // Rows are 50 units apart, counted down from -30: row 3 is -30 - 3 * 50 = -180. Row -1 is
    // valid and gives 20, the height of START in the main menu, which has one line more above than
    // the other text menus.
    EXPECT_EQ(zk_menu_row_y(0), -30.0f);
    EXPECT_EQ(zk_menu_row_y(3), -180.0f);
    EXPECT_EQ(zk_menu_row_y(-1), 20.0f);
    // 100 ticks are one whole tile: the wrap from 100 to 1 is one more step.
    EXPECT_FLOAT_EQ(zk_menu_pattern_offset(100) - zk_menu_pattern_offset(1), 0.99f);
}

TEST_F(MenuTest, VeilDarkensOnlyWithinTheSlide)
{
    EXPECT_EQ(zk_veil_alpha(0.0f), 1.0f);
    // A straight line from 1 at rest through 0.5 at 320.7 would still leave about 0.002 at 640.
    // The next check wants exactly 0 there, so the end of the slide needs its own cut-off and
    // cannot be left to the slope.
    EXPECT_FLOAT_EQ(zk_veil_alpha(-320.7f), 0.5f);
    EXPECT_EQ(zk_veil_alpha(640.0f), 0.0f);
    // Beyond the slide the value stays at 0 instead of turning negative, and the sign of menu_fx
    // makes no difference.
    EXPECT_EQ(zk_veil_alpha(-700.0f), 0.0f);
}

TEST_F(MenuTest, ControlsScreenShowsKeyNamesOfTheControlCodes)
{
    const int32_t KB = VGAMEPAD_KEYBOARD;
    // In the order of settings.controls, which is also the order of `rows` below: five for the
    // left column, then five for the right. Entries 2, 3 and 4 are three different ways for a code
    // to have no name, and the lookup must survive each of them.
    const int32_t codes[10] = {KB | KEY_UP, KB | KEY_DOWN, KEY_LEFT /* no keyboard flag */,
                               KB | 200 /* beyond the table */, KB | 0 /* empty entry */,
                               KB | KEY_X, KB | KEY_ENTER, KB | KEY_ESC, KB | KEY_BACKSLASH,
                               KB | KEY_PGDN};
    std::copy(codes, codes + 10, settings.controls);
    // A slide other than 0 is needed to tell the speeds `k` apart; at 0 the rows of a column would
    // share one x.
    menu_fx = 10.0f;
    const zk_text_list list = menu_setcontrols_items();

    // `k` is the row's slide speed, and the right column mirrors the left. UP stands at -300 - 3.5
    // * 10 = -335 with its key at -45; OK stands at 330 with its key at 40.
    struct {
        const char *label;
        const char *key;  // nullptr: no key name shown
        float y, k;
        bool left;
    } rows[] = {
        {"UP", "Up Arrow", 220, 3.5f, true},        {"DOWN", "Down Arrow", 180, 3, true},
        {"LEFT", nullptr, 140, 2.5f, true},          {"RIGHT", nullptr, 100, 2, true},
        {"ROT.CCW", nullptr, 60, 1.5f, true},        {"ROT.CW", "X", 220, 3.5f, false},
        {"OK", "Enter", 180, 3, false},              {"CANCEL", "ESC", 140, 2.5f, false},
        {"P.LEFT", key_labels[KEY_BACKSLASH], 100, 2, false},
        {"P.RIGHT", "Page Down", 60, 1.5f, false},
    };
    // Counts the key names that must appear, so that the size check after the loop also catches a
    // stray text shown for a code without a name. Here seven rows have one, which makes 10 + 7 + 3
    // = 20 items.
    size_t names = 0;
    for (const auto &r : rows) {
        const zk_text_item *label = find_item(list, r.label);
        ASSERT_NE(label, nullptr) << r.label;
        EXPECT_EQ(label->y, r.y);
        EXPECT_RGB(label->color, 205, 205, 205);
        EXPECT_FLOAT_EQ(label->x, r.left ? -300 - r.k * 10 : 300 + r.k * 10) << r.label;
        // Labels are aligned to the outer edge of their column and key names to the inner one: on
        // the left the label begins at its x and the key name ends at its x, on the right it is
        // the other way round.
        EXPECT_EQ(label->flags, r.left ? TEXT_FX_SHADOW : TEXT_FX_SHADOW | TEXT_FX_RIGHT);
        if (!r.key)
            continue;
        ++names;
        const zk_text_item *key = find_item(list, r.key);
        ASSERT_NE(key, nullptr) << r.key;
        EXPECT_EQ(key->y, r.y);
        EXPECT_RGB(key->color, 105, 205, 105);
        EXPECT_FLOAT_EQ(key->x, r.left ? -10 - r.k * 10 : 10 + r.k * 10) << r.key;
        EXPECT_EQ(key->flags, r.left ? TEXT_FX_SHADOW | TEXT_FX_RIGHT : TEXT_FX_SHADOW);
    }
    // Ten labels, the names that exist, and the three items.
    EXPECT_EQ(list.size(), 10 + names + 3);
    EXPECT_EQ(find_item(list, "REDEFINE CONTROLS")->x, 20.0f);
    EXPECT_RGB(find_item(list, "SAVE AND RETURN")->color, 105, 205, 105);
    EXPECT_EQ(find_item(list, "RESET CHANGES")->y, -180.0f);
}

TEST_F(MenuTest, KeyCaptureMarksTheControlBeingCaptured)
{
    // While keys are captured menu_sel is the index into the ten controls, and index 4 is ROT.CCW.
    // The nine other labels must keep the ordinary colour.
    menu_sel = 4;
    const zk_text_list list = menu_definingcontrols_items();
    for (const char *label : {"UP", "DOWN", "LEFT", "RIGHT", "ROT.CW", "OK", "CANCEL", "P.LEFT",
                              "P.RIGHT"})
        EXPECT_RGB(find_item(list, label)->color, 205, 205, 205) << label;
    EXPECT_RGB(find_item(list, "ROT.CCW")->color, 255, 105, 105);
    EXPECT_EQ(find_item(list, "REDEFINING CONTROLS")->y, -80.0f);
    EXPECT_RGB(find_item(list, "PRESS 'F1' TO CANCEL")->color, 105, 205, 105);
    // The capture screen has its own heading in place of the item that started it, so the two
    // texts must never show together.
    EXPECT_EQ(find_item(list, "REDEFINE CONTROLS"), nullptr);
}

TEST_F(MenuTest, PerformanceRingsFollowTheSettings)
{
    struct {
        int symbols, fullscreen, detail, task;
        // The task setting has three levels on two rings: 0 lights neither, 1 the left one and 2
        // both. The right ring comes before the left in the list.
        bool rings[5];  // block symbols, fullscreen, eyecandy, task right, task left
    } cases[] = {
        {0, 0, 0, 0, {false, false, false, false, false}},
        {1, 1, 0, 1, {true, true, false, false, true}},
        {0, 0, 1, 2, {false, false, true, true, true}},
    };
    for (const auto &c : cases) {
        settings.block_symbols = c.symbols;
        settings.fullscreen = c.fullscreen;
        settings.detail = c.detail;
        settings.aggressive_task = c.task;
        const std::vector<zk_ring> rings = menu_setperf_rings();
        // A ring that is off is still in the list with `on` false, so the index of a ring does not
        // depend on the settings.
        ASSERT_EQ(rings.size(), 5u);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(rings[i].on, c.rings[i]) << "ring " << i << " task " << c.task;
    }
    // With the slide at 10 the ring centres mirror the labels: ring 0 spans 165 to 205 around 185
    // while BLOCK SYMBOLS stands at -185, and ring 1 is centred on 190 against -190.
    menu_fx = 10.0f;
    const std::vector<zk_ring> rings = menu_setperf_rings();
    // Each ring is 40 units square, centred on its label's row.
    EXPECT_FLOAT_EQ(rings[0].x0, 165);
    EXPECT_EQ(rings[0].y0, 50.0f);
    EXPECT_EQ(rings[0].y1, 90.0f);
    EXPECT_FLOAT_EQ(rings[1].x0, 170);
    EXPECT_FLOAT_EQ(rings[2].x1, 215);
    EXPECT_FLOAT_EQ(rings[4].x0, 130);
    EXPECT_EQ(rings[3].y0, -100.0f);

    const zk_text_list list = menu_setperf_items();
    const zk_text_item *symbols = find_item(list, "BLOCK SYMBOLS");
    ASSERT_NE(symbols, nullptr);
    EXPECT_EQ(symbols->y, 70.0f);
    EXPECT_FLOAT_EQ(symbols->x, -185);
    EXPECT_FLOAT_EQ(find_item(list, "FULLSCREEN (*)")->x, -190);
    EXPECT_EQ(find_item(list, "EYECANDY (*)")->flags, TEXT_FX_SHADOW | TEXT_FX_VCENTER);
    EXPECT_EQ(find_item(list, "(* requires restart for full effect)")->y, -222.0f);
    EXPECT_EQ(find_item(list, "VISUAL/PERFORMANCE OPTIONS")->x, -10.0f);
}

// Every page names the keys bound now, from the key-name table; an unbound
// button shows a dash. The way on is named at the bottom of each page.
TEST_F(MenuTest, HowToPlayNamesTheKeysAsTheyAreBound)
{
    mwk_settings_defaults(&settings);
    // Builds the page anew at each call, so changes to `settings` show in the next text. Each item
    // ends in a newline, which lets a search for "\nEnter\n" match a whole item and not a word
    // inside a longer line.
    const auto page_text = [](int page) {
        std::string all;
        for (const zk_text_item &item : menu_howto_items(page))
            all += item.text + "\n";
        return all;
    };
    const std::string controls = page_text(1);
    for (const char *name : {"Up Arrow, Down Arrow", "Left Arrow, Right Arrow", "Q, E", "Space", "ESC", "A, D"})
        EXPECT_NE(controls.find(name), std::string::npos) << name << " in\n" << controls;
    EXPECT_EQ(page_text(0).find("'Left Arrow' BACK"), std::string::npos) << "no page before the first";
    EXPECT_NE(page_text(1).find("'Left Arrow' BACK"), std::string::npos);
    EXPECT_NE(page_text(0).find("'Space' NEXT"), std::string::npos);
    EXPECT_NE(page_text(MENU_HOWTO_PAGES - 1).find("'Space' DONE"), std::string::npos);
    for (int page = 0; page < MENU_HOWTO_PAGES; ++page) {
        EXPECT_NE(page_text(page).find("'ESC' MAIN MENU"), std::string::npos) << page;
        EXPECT_NE(page_text(page).find("HOW TO PLAY"), std::string::npos) << page;
    }
    // Pages run from 0 to MENU_HOWTO_PAGES - 1; a number on either side of that gives an empty
    // list.
    EXPECT_TRUE(menu_howto_items(MENU_HOWTO_PAGES).empty());
    EXPECT_TRUE(menu_howto_items(-1).empty());

    settings.controls[6] = VGAMEPAD_KEYBOARD | KEY_ENTER;  // Ok
    settings.controls[4] = KEY_Q;                          // RotLeft without the keyboard flag
    EXPECT_NE(page_text(1).find("\nEnter\n"), std::string::npos);
    EXPECT_NE(page_text(1).find("-, E"), std::string::npos);
    EXPECT_NE(page_text(0).find("'Enter' NEXT"), std::string::npos);
    // No mention of the old Ok key may stay behind on the page after the new binding.
    EXPECT_EQ(page_text(1).find("Space"), std::string::npos);

    // The lines slide with the screen; the title against them.
    menu_fx = 10.0f;
    const zk_text_list list = menu_howto_items(0);
    EXPECT_EQ(find_item(list, "HOW TO PLAY")->x, -10.0f);
    EXPECT_GT(list.back().x, 300.0f);
}

TEST_F(MenuTest, AudioBarsSplitAtTheVolume)
{
    struct {
        // The bar runs from -35 to 220, one unit for each of the 255 volume steps, so the split is
        // at -35 + music: 127 gives 92 and 1 gives -34. At 255 there is no red part, and at 0
        // there is no bar at all but an "off" text.
        int music;
        float green_end;  // 0: no green part
        float red_start;  // 0: no red part
        bool off;
    } cases[] = {
        {255, 220, 0, false},
        {1, -34, -34, false},
        {127, 92, 92, false},
        {0, 0, 0, true},
    };
    // Keeps the effects audible, so that the "off" list in the loop can hold the entry for the
    // music alone.
    settings.sfx = 255;
    for (const auto &c : cases) {
        settings.music = c.music;
        std::vector<zk_bar_part> music;
        for (const zk_bar_part &p : menu_setaudio_bars())
            if (p.y0 == -30.0f)
                music.push_back(p);
        // Counts the parts expected so far: green first, then red. Compared with the size at the
        // end, it also rejects a part too many.
        size_t i = 0;
        if (c.green_end != 0) {
            ASSERT_GT(music.size(), i);
            EXPECT_TRUE(music[i].green);
            EXPECT_EQ(music[i].x0, -35.0f);
            EXPECT_EQ(music[i].x1, c.green_end);
            ++i;
        }
        if (c.red_start != 0) {
            ASSERT_GT(music.size(), i);
            EXPECT_FALSE(music[i].green);
            EXPECT_EQ(music[i].x0, c.red_start);
            EXPECT_EQ(music[i].x1, 220.0f);
            ++i;
        }
        EXPECT_EQ(music.size(), i) << "music " << c.music;
        const zk_text_list off = menu_setaudio_off_items();
        EXPECT_EQ(off.size(), c.off ? 1u : 0u);
    }
    menu_fx = 4.0f;
    // The music is still 0 from the last case, so both entries are listed now, and the second one
    // belongs to the effects.
    settings.sfx = 0;
    const zk_text_list off = menu_setaudio_off_items();
    ASSERT_EQ(off.size(), 2u);
    EXPECT_EQ(off[1].x, 212.0f);
    EXPECT_EQ(off[1].y, -80.0f);
    EXPECT_EQ(off[1].flags, 88);
    EXPECT_RGB(off[1].color, 205, 105, 105);
    EXPECT_FLOAT_EQ(find_item(menu_setaudio_items(), "MUSIC")->x, -210);
}

}  // namespace
