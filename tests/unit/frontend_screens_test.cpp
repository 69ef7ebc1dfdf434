// What the hall of fame, the name entry, the intro, the title and the ending
// show for the values they read.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "flow/menus/menu_screen.h"
#include "frontend/screen_items.h"
#include "frontend/text.h"
#include "frontend_support.h"
#include "hiscore/hiscore.h"

namespace {

using ScreenTest = FrontendTest;

TEST_F(ScreenTest, HallOfFameShowsFiveRowsInThreeColumns)
{
    // Level 36 is shown as CLEAR while 35 is still a number. The per cent signs must come out as
    // typed, and an empty name must still give its item, or the three-per-row indexing below would
    // shift.
    const hiscore_entry entries[HISCORE_COUNT] = {
        {987654, 36, "100%d%s"}, {50000, 35, "ANNA"}, {4000, 12, ""},
        {300, 2, "BOB"},         {0, 1, "ZED"},
    };
    std::memcpy(hiscore_entries, entries, sizeof entries);
    // A name that fills its field without a terminator is cut, not overrun.
    std::memcpy(hiscore_entries[4].name, "ABCDEFGHIJ", HISCORE_NAME_SIZE);
    // The colours pulse with this phase, so it has to be fixed before they can be compared.
    mwk_system.anim_phase = 0.3f;

    for (float f : {0.0f, 20.0f}) {
        menu_fx = f;
        const zk_text_list list = menu_halloffame_items();
        // Three items for each of the five rows come first, row by row, then the three column
        // headings and the way back.
        ASSERT_EQ(list.size(), 5u * 3 + 4);
        const char *names[] = {"100%d%s", "ANNA", "", "BOB", "ABCDEFGHIJ"};
        const char *levels[] = {"CLEAR", "35", "12", "2", "1"};
        const char *scores[] = {"987654", "50000", "4000", "300", "0"};
        for (int i = 0; i < HISCORE_COUNT; ++i) {
            // Upper rows slide faster: the first at speed 3.5, the fifth at 1.5.
            const float k = 3.5f - 0.5f * i;
            const float y = 70.0f - 40 * i;
            // The pulse runs between 55 and 155, shifted from row to row, and is cut to a whole
            // number: row 0 gives 105 + 50 * sin(1.5) = 154.87, so 154.
            const int q = static_cast<int>(105 + 50 * std::sin(5 * (i + 0.3f)));
            const zk_text_item &name = list[3 * i];
            const zk_text_item &level = list[3 * i + 1];
            const zk_text_item &score = list[3 * i + 2];
            EXPECT_EQ(name.text, names[i]);
            EXPECT_EQ(level.text, levels[i]);
            EXPECT_EQ(score.text, scores[i]);
            for (const zk_text_item *item : {&name, &level, &score})
                EXPECT_EQ(item->y, y);
            EXPECT_FLOAT_EQ(name.x, -230 - k * f);
            EXPECT_FLOAT_EQ(level.x, 50 + k * f);
            EXPECT_FLOAT_EQ(score.x, 230 + k * f);
            EXPECT_EQ(name.flags, TEXT_FX_SHADOW);
            EXPECT_EQ(level.flags, TEXT_FX_SHADOW | TEXT_FX_RIGHT);
            EXPECT_EQ(score.flags, TEXT_FX_SHADOW | TEXT_FX_RIGHT);
            EXPECT_RGB(name.color, q, q, 205);
            EXPECT_RGB(score.color, q, q, 205);
            // Row 0 holds the CLEAR entry. Its level keeps red and green at 255 and pulses in
            // blue, while the numbers pulse in red and green over a blue of 205.
            if (i == 0) {
                EXPECT_RGB(level.color, 255, 255, q);
            } else {
                EXPECT_RGB(level.color, q, q, 205);
            }
        }
        EXPECT_FLOAT_EQ(find_item(list, "NAME")->x, -230 - 3.5f * f);
        EXPECT_FLOAT_EQ(find_item(list, "SCORE")->x, 230 + 3.5f * f);
        EXPECT_EQ(find_item(list, "LEVEL")->y, 110.0f);
        EXPECT_RGB(find_item(list, "LEVEL")->color, 255, 255, 255);
        EXPECT_EQ(find_item(list, "BACK TO MAIN MENU")->y, -180.0f);
        EXPECT_EQ(find_item(list, "BACK TO MAIN MENU")->x, f);
    }
}

TEST_F(ScreenTest, NameEntryKeyboardAndRing)
{
    // The letters are 0 to 25, eleven to a row, 44 units apart and 40 down for each row. Z is 25 =
    // 2 * 11 + 3, so its x is -220 + 3 * 44 = -88 and its y two rows below that of A, at -70.
    menu_sel = 25;
    zk_text_list list = zk_hiscore_entry_items();
    EXPECT_NE(find_item(list, "<>"), nullptr);
    EXPECT_EQ(find_item(list, "YOU MADE IT TO THE HALL OF FAME")->y, 130.0f);
    EXPECT_EQ(find_item(list, "ENTER YOUR NAME:")->y, 90.0f);
    // Points into `list`, so it must not be used after `list` is assigned again below.
    const zk_text_item *z = find_item(list, "Z");
    EXPECT_EQ(z->x, -88.0f);
    EXPECT_EQ(z->y, -70.0f);
    EXPECT_RGB(z->color, 255, 255, 255);
    EXPECT_EQ(find_item(list, "A")->x, -220.0f);
    EXPECT_EQ(find_item(list, "K")->x, 220.0f);
    EXPECT_EQ(find_item(list, "L")->y, -30.0f);
    zk_rect ring;
    ASSERT_TRUE(zk_hiscore_entry_ring(&ring));
    // The ring of a letter is 80 wide and 70 high, centred on the letter: -88 - 40 = -128 and -70
    // - 35 = -105.
    EXPECT_EQ(ring.x0, -128.0f);
    EXPECT_EQ(ring.x1, -48.0f);
    EXPECT_EQ(ring.y0, -105.0f);
    EXPECT_EQ(ring.y1, -35.0f);

    // ERASE selected: its ring, and no letter is white.
    menu_sel = 26;
    std::strcpy(hien, "%sNINE%d");
    list = zk_hiscore_entry_items();
    EXPECT_NE(find_item(list, "<%sNINE%d>"), nullptr);
    for (const zk_text_item &item : list) {
        // One-character items are the letter keys; the name is not among them because it is shown
        // inside its brackets.
        if (item.text.size() == 1) {
            EXPECT_RGB(item.color, 105, 205, 205) << item.text;
        }
    }
    EXPECT_RGB(find_item(list, "ERASE")->color, 255, 255, 255);
    EXPECT_RGB(find_item(list, "ACCEPT")->color, 105, 205, 205);
    ASSERT_TRUE(zk_hiscore_entry_ring(&ring));
    // The rings of the two word keys are 180 wide and mirror each other: ERASE is centred on -180,
    // and ACCEPT begins at 90.
    EXPECT_EQ(ring.x0, -270.0f);
    EXPECT_EQ(ring.x1, -90.0f);
    menu_sel = 27;
    ASSERT_TRUE(zk_hiscore_entry_ring(&ring));
    EXPECT_EQ(ring.x0, 90.0f);
    EXPECT_EQ(ring.y0, -175.0f);
    EXPECT_EQ(ring.y1, -85.0f);
    // 27 is the last key, so 28 has no ring and the function must say so by its result.
    menu_sel = 28;
    EXPECT_FALSE(zk_hiscore_entry_ring(&ring));
    // While the name is typed on the keyboard no key is ringed or white.
    menu_sel = -1;
    EXPECT_FALSE(zk_hiscore_entry_ring(&ring));
    for (const zk_text_item &item : zk_hiscore_entry_items())
        EXPECT_NE(item.color.r, 255) << item.text;
    EXPECT_EQ(find_item(zk_hiscore_entry_items(), "OR TYPE IT, 'ENTER' TO ACCEPT")->y, -215.0f);

    // A name of ten letters without a terminator stays within its buffer.
    std::memcpy(hien, "ABCDEFGHIJ", sizeof hien);
    EXPECT_NE(find_item(zk_hiscore_entry_items(), "<ABCDEFGHIJ>"), nullptr);
}

TEST_F(ScreenTest, IntroPictureAndPresents)
{
    // The picture shrinks as it fades in: time_fx 0 gives it black and 356 wide, 250 gives it at
    // full brightness and at its own 256.
    time_fx = 250;
    zk_picture pic = zk_intro_picture();
    EXPECT_EQ(pic.x1 - pic.x0, 256.0f);
    EXPECT_EQ(pic.y0, -112.0f);
    EXPECT_EQ(pic.y1, 144.0f);
    EXPECT_FLOAT_EQ(pic.g, 1.0f);
    // With the two other timers as the fixture leaves them there is no word yet.
    EXPECT_TRUE(zk_intro_items().empty());

    time_fx = 0;
    pic = zk_intro_picture();
    EXPECT_EQ(pic.x1 - pic.x0, 356.0f);
    EXPECT_EQ(pic.r, 0.0f);

    time_fx = 250;
    // time_fx stays at its end, so the black picture here comes from these two timers and not from
    // the fade-in.
    combo_fx = 250;
    bonus_fx = 250;
    pic = zk_intro_picture();
    EXPECT_EQ(pic.r + pic.g + pic.b, 0.0f);

    combo_fx = 200;
    bonus_fx = 50;
    const zk_text_list list = zk_intro_items();
    ASSERT_EQ(list.size(), 4u);
    // The wave is set by an entry of its own that precedes the texts. Then come two blue copies, 2
    // units above and 2 below the line at -120, and last the word itself, on top of its glow.
    EXPECT_TRUE(list[0].sets_wave);
    EXPECT_EQ(list[0].wave, 200.0f);
    EXPECT_EQ(list[1].y, -118.0f);
    EXPECT_EQ(list[2].y, -122.0f);
    EXPECT_RGB(list[1].color, 0, 0, 150);
    EXPECT_EQ(list[1].flags, 3);
    EXPECT_EQ(list[3].y, -120.0f);
    EXPECT_EQ(list[3].flags, 35);
    EXPECT_RGB(list[3].color, 150, 150, 150);
    EXPECT_EQ(list[3].text, "PRESENTS");
}

TEST_F(ScreenTest, TitleFadesWithBonusTimer)
{
    // Halfway through a range of 250, which must give half brightness.
    bonus_fx = 125;
    const zk_picture pic = zk_title_picture();
    EXPECT_FLOAT_EQ(pic.r, 0.5f);
    EXPECT_EQ(pic.x0, -256.0f);
    EXPECT_EQ(pic.y1, 64.0f);
}

TEST_F(ScreenTest, EndingLineFliesInStandsAndFliesOut)
{
    // The line flies in until 50, stands until 200 and is gone at 250. The wave is 4 times the
    // distance from the centre, and the grey falls from 255 to 0 over 50 units: one unit away it
    // is 255 * 49 / 50 = 249.9, cut to 249. The pairs 49/50 and 200/201 pin both edges of the
    // standing phase.
    struct {
        float f;
        float x;
        int grey;
        int flags;
        float wave;
    } cases[] = {
        {0, 50, 0, 99, 200},   {49, 1, 249, 99, 4},   {50, 0, 255, 67, 0},
        {200, 0, 255, 67, 0},  {201, -1, 249, 99, 4}, {250, -50, 0, 99, 200},
    };
    // Selects the line by its index in `stringlets`; the text expected below is entry 2.
    afm = 2;
    for (const auto &c : cases) {
        menu_fx = c.f;
        const zk_text_list list = zk_ending_items();
        ASSERT_EQ(list.size(), 2u);
        EXPECT_TRUE(list[0].sets_wave);
        EXPECT_EQ(list[0].wave, c.wave) << c.f;
        EXPECT_EQ(list[1].text, "Zorvane Kestrix II");
        EXPECT_EQ(list[1].x, c.x) << c.f;
        EXPECT_EQ(list[1].y, 0.0f);
        EXPECT_EQ(list[1].flags, c.flags) << c.f;
        EXPECT_RGB(list[1].color, c.grey, c.grey, c.grey) << c.f;
    }
    // The first index after the forty lines, where the table holds a null pointer: the screen must
    // show nothing instead of reading through it.
    afm = 40;
    EXPECT_TRUE(zk_ending_items().empty());
    afm = 200;
    EXPECT_TRUE(zk_ending_items().empty());
}

TEST_F(ScreenTest, EndingHasFortyLinesWithoutFormats)
{
    EXPECT_STREQ(stringlets[0], "CONGRATULATIONS!");
    EXPECT_STREQ(stringlets[1], "You have completed..");
    EXPECT_STREQ(stringlets[2], "Zorvane Kestrix II");
    EXPECT_STREQ(stringlets[39], "NO CARRIER");
    for (int i = 0; i < 40; ++i) {
        // Has to stop the test on a null entry, because the string calls below would read through
        // it.
        ASSERT_NE(stringlets[i], nullptr) << i;
        EXPECT_GT(std::strlen(stringlets[i]), 0u) << i;
        EXPECT_EQ(std::strchr(stringlets[i], '%'), nullptr) << i;
        // Fits the screen with the built-in 8-unit font and room to spare.
        EXPECT_LE(std::strlen(stringlets[i]), 40u) << i;
    }
    // The rest of the table must be null, since that is how an index past the last line is known
    // to have no text.
    for (int i = 40; i < ZK_STRINGLETS; ++i)
        EXPECT_EQ(stringlets[i], nullptr) << i;
}

}  // namespace
