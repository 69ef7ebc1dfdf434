// What the screens of playing on show and how their keys move: CONTINUE on
// the main menu while a game is kept, the start level on NEW GAME where
// later levels were reached, YOUR GAMES scrolling through the player's games
// beside the hall of fame, RESTART LEVEL in a practice game's pause box and
// the level's best on its banner; their prompts name the controller's
// buttons after a controller press. With nothing kept and nothing reached the
// screens are as ever (frontend_menus_test.cpp).
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "flow/menus/menu_screen.h"
#include "flow/playon.h"
#include "flow/replay_session.h"
#include "flow/your_games_list.h"
#include "flow_support.h"
#include "frontend/hud_items.h"
#include "frontend/screen_items.h"
#include "frontend/your_games.h"
#include "input/pad_buttons.h"
#include "progress/progress.h"

namespace {

const zk_text_item *item_with(const zk_text_list &list, const std::string &text)
{
    for (const zk_text_item &item : list)
        if (item.text == text)
            return &item;
    return nullptr;
}

bool shows(const zk_text_list &list, const std::string &text) { return item_with(list, text) != nullptr; }

struct PlayOnScreens : FlowTest {
    void SetUp() override
    {
        FlowTest::SetUp();
        zk_game.play_state = STATE_MENU;
    }
    static void slide_to_rest()
    {
        for (int ticks = 0; menu_dir != 0 && ticks < 1000; ++ticks)
            menu_step();
    }
};

TEST_F(PlayOnScreens, TheMainMenuOffersAKeptGameOnTheTitlesRow)
{
    playon.kept = 1;
    playon.kept_game.level = 3;
    playon.kept_game.score = 12040;
    const zk_text_list list = menu_main_items();
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].text, "CONTINUE: LEVEL 3, 12040 POINTS");
    EXPECT_EQ(list[0].y, 70.0f);
    EXPECT_EQ(item_with(list, "MAIN MENU"), nullptr);
    EXPECT_EQ(list[1].text, "START");
    EXPECT_EQ(list[1].y, 20.0f);
    EXPECT_EQ(list[5].text, "EXIT");

    // CONTINUE is the item above START: Up and Down go round through it.
    at_rest_on(MENU_MAIN, MAIN_START);
    press(VGAMEPAD_UP);
    EXPECT_EQ(menu_sel, MAIN_CONTINUE);
    EXPECT_EQ(menu_sel + menu_screen_of(MENU_MAIN)->offset, -2) << "the band on the row at y 70";
    press(VGAMEPAD_UP);
    EXPECT_EQ(menu_sel, MAIN_EXIT);
    press(VGAMEPAD_DOWN);
    EXPECT_EQ(menu_sel, MAIN_CONTINUE);
    press(VGAMEPAD_DOWN);
    EXPECT_EQ(menu_sel, MAIN_START);

    // With nothing kept, Up from START comes round to EXIT as ever.
    playon.kept = 0;
    press(VGAMEPAD_UP);
    EXPECT_EQ(menu_sel, MAIN_EXIT);
}

TEST_F(PlayOnScreens, NewGameChoosesTheStartLevelOnlyWhereLaterLevelsWereReached)
{
    playon.level_count = 35;
    progress.reached[0] = 5;   // EASY
    progress.reached[1] = 40;  // NORMAL, in a longer level set: within this one's 35
    at_rest_on(MENU_MAIN, MAIN_START);
    press(VGAMEPAD_OK);
    slide_to_rest();
    ASSERT_EQ(menu_sys, MENU_NEWGAME);
    menu_sel = 0;
    zk_text_list list = menu_newgame_items();
    EXPECT_EQ(list[1].text, "EASY    LEVEL 1 >");
    EXPECT_EQ(list[2].text, "NORMAL    LEVEL 1 >");
    EXPECT_EQ(list[3].text, "HARD");
    EXPECT_NE(item_with(list, "LEFT/RIGHT: THE LEVEL TO START AT"), nullptr);
    for (int i = 0; i < 6; ++i)
        press(VGAMEPAD_RIGHT);
    list = menu_newgame_items();
    EXPECT_EQ(list[1].text, "EASY  < LEVEL 5  ");
    EXPECT_NE(item_with(list, "A PRACTICE GAME: NO HALL OF FAME"), nullptr);
    press(VGAMEPAD_LEFT);
    EXPECT_EQ(playon.start_at[0], 4);
    EXPECT_EQ(playon_highest_start(2), 35);
    // HARD has nothing to choose, and says nothing under the rows.
    menu_sel = 2;
    press(VGAMEPAD_RIGHT);
    EXPECT_EQ(playon.start_at[2], 1);
    EXPECT_EQ(menu_newgame_items().size(), 5u);
    // Opened again, every difficulty starts at level 1.
    menu_sel = 3;
    press(VGAMEPAD_OK);
    slide_to_rest();
    press(VGAMEPAD_OK);
    slide_to_rest();
    ASSERT_EQ(menu_sys, MENU_NEWGAME);
    EXPECT_EQ(playon.start_at[0], 1);
}

TEST_F(PlayOnScreens, YourGamesScrollsItsFiveRowsThroughTheGamesBesideTheHallOfFame)
{
    // The hall of fame offers the page only while games are kept.
    at_rest_on(MENU_HALLOFFAME, MENU_HALL_BACK);
    press(VGAMEPAD_RIGHT);
    EXPECT_EQ(menu_tar, MENU_HALLOFFAME);
    EXPECT_FALSE(shows(menu_halloffame_items(), "RIGHT: YOUR GAMES"));

    const std::time_t now = std::time(nullptr);
    for (int i = 0; i < 7; ++i) {
        zk_game_row r;
        r.when = now - 60 * i;
        r.difficulty = 1 + i % 3;
        r.score = 100u * i;
        r.level = i == 1 ? 36 : 2;
        r.practice = i == 2;
        r.continued = i == 3;
        your_games.rows.push_back(r);
        your_games.paths.push_back("game-" + std::to_string(i));
    }
    EXPECT_TRUE(shows(menu_halloffame_items(), "RIGHT: YOUR GAMES"));
    press(VGAMEPAD_RIGHT);
    slide_to_rest();
    ASSERT_EQ(menu_sys, MENU_YOURGAMES);
    EXPECT_EQ(menu_sel, 0);

    zk_text_list list = menu_yourgames_items();
    EXPECT_NE(item_with(list, zk_game_row_when(now, now)), nullptr);
    EXPECT_NE(item_with(list, "CLEAR"), nullptr);       // level 36: the whole game played
    EXPECT_NE(item_with(list, "PRACTICE"), nullptr);
    EXPECT_NE(item_with(list, "CONTINUED"), nullptr);
    EXPECT_NE(item_with(list, "OK WATCHES GAME 1 OF 7"), nullptr);
    EXPECT_EQ(item_with(list, "600"), nullptr) << "the seventh game is below the rows";

    // Down to the fifth row, then the list scrolls, then BACK, then round.
    const struct {
        int32_t sel;
        size_t first;
    } downs[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {MENU_HALL_BACK, 2}, {0, 0}};
    for (const auto &d : downs) {
        press(VGAMEPAD_DOWN);
        EXPECT_EQ(menu_sel, d.sel);
        EXPECT_EQ(your_games.first, d.first);
    }
    // Up from the top row: BACK; from BACK, the last game.
    press(VGAMEPAD_UP);
    EXPECT_EQ(menu_sel, MENU_HALL_BACK);
    press(VGAMEPAD_UP);
    EXPECT_EQ(menu_sel, 4);
    EXPECT_EQ(your_games.first, 2u);
    EXPECT_TRUE(shows(menu_yourgames_items(), "600"));
    EXPECT_TRUE(shows(menu_yourgames_items(), "OK WATCHES GAME 7 OF 7"));

    press(VGAMEPAD_LEFT);
    EXPECT_EQ(menu_tar, MENU_HALLOFFAME);
}

// Each prompt of these screens in the words of the device pressed last: the
// keys' words, the buttons of an Xbox or a PlayStation pad, a pad's Ok
// remapped, and a direction the pad has no button for, which keeps its word.
TEST_F(PlayOnScreens, ThePromptsNameTheButtonsOfTheDevicePressedLast)
{
    playon.level_count = 35;
    progress.reached[0] = 5;
    zk_game_row row;
    row.when = std::time(nullptr);
    your_games.rows.push_back(row);
    your_games.paths.push_back("game-0");
    const struct {
        const char *device;
        uint8_t from_pad, family;
        int32_t ok, left;  // the pad's buttons of Ok and Left
        const char *hall, *choose, *watch, *back, *take_over;
    } cases[] = {
        {"keys", 0, PAD_FAMILY_XBOX, PAD_BUTTON_A, PAD_BUTTON_DPAD_LEFT, "RIGHT: YOUR GAMES",
         "LEFT/RIGHT: THE LEVEL TO START AT", "OK WATCHES GAME 1 OF 1", "LEFT: HALL OF FAME", "PRESS SPACE TO PLAY ON"},
        {"xbox", 1, PAD_FAMILY_XBOX, PAD_BUTTON_A, PAD_BUTTON_DPAD_LEFT, "D-PAD RIGHT: YOUR GAMES",
         "D-PAD LEFT/D-PAD RIGHT: THE LEVEL TO START AT", "A WATCHES GAME 1 OF 1", "D-PAD LEFT: HALL OF FAME",
         "PRESS A TO PLAY ON"},
        {"playstation, Ok on square", 1, PAD_FAMILY_PLAYSTATION, PAD_BUTTON_X, PAD_BUTTON_DPAD_LEFT,
         "D-PAD RIGHT: YOUR GAMES", "D-PAD LEFT/D-PAD RIGHT: THE LEVEL TO START AT", "SQUARE WATCHES GAME 1 OF 1",
         "D-PAD LEFT: HALL OF FAME", "PRESS SQUARE TO PLAY ON"},
        {"xbox, Left unbound", 1, PAD_FAMILY_XBOX, PAD_BUTTON_A, MWK_PAD_NONE, "D-PAD RIGHT: YOUR GAMES",
         "LEFT/D-PAD RIGHT: THE LEVEL TO START AT", "A WATCHES GAME 1 OF 1", "LEFT: HALL OF FAME",
         "PRESS A TO PLAY ON"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        vgamepad.from_pad = c.from_pad;
        vgamepad.pad_family = c.family;
        settings.pad[MENU_CONTROL_OK] = c.ok;
        settings.pad[MENU_CONTROL_LEFT] = c.left;
        at_rest_on(MENU_HALLOFFAME, MENU_HALL_BACK);
        EXPECT_TRUE(shows(menu_halloffame_items(), c.hall));
        at_rest_on(MENU_NEWGAME, 0);
        EXPECT_TRUE(shows(menu_newgame_items(), c.choose));
        at_rest_on(MENU_YOURGAMES, 0);
        EXPECT_TRUE(shows(menu_yourgames_items(), c.watch));
        EXPECT_TRUE(shows(menu_yourgames_items(), c.back));
        zk_game.play_state = STATE_PLAY;
        zk_screen.replay_mark = 1;
        EXPECT_TRUE(shows(zk_hud_text_items(), c.take_over));
        zk_screen.replay_mark = 0;
        zk_game.play_state = STATE_MENU;
    }
}

TEST(YourGamesRows, SayTodayOrTheDay)
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char today[16];
    std::strftime(today, sizeof today, "TODAY %H:%M", &t);
    EXPECT_EQ(zk_game_row_when(now, now), today);
    const std::time_t before = now - 3 * 24 * 3600;
    localtime_r(&before, &t);
    const char *const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    char day[32];
    std::snprintf(day, sizeof day, "%s %d %02d:%02d", months[t.tm_mon], t.tm_mday, t.tm_hour, t.tm_min);
    EXPECT_EQ(zk_game_row_when(before, now), day);
}

TEST_F(PlayOnScreens, APracticeGamesPauseBoxRestartsTheLevelAndTheBannerShowsTheBest)
{
    zk_game.play_state = STATE_PAUSE;
    zk_screen.practice = 1;
    zk_text_list list = zk_hud_text_items();
    ASSERT_NE(item_with(list, "RESTART LEVEL"), nullptr);
    EXPECT_EQ(item_with(list, "CONTINUE")->y, -30.0f);
    EXPECT_EQ(item_with(list, "RESTART LEVEL")->y, -80.0f);
    EXPECT_EQ(item_with(list, "EXIT TO MAIN MENU")->y, -130.0f);
    EXPECT_NE(item_with(list, "PRACTICE"), nullptr);
    zk_screen.practice = 0;
    list = zk_hud_text_items();
    EXPECT_EQ(item_with(list, "RESTART LEVEL"), nullptr);
    EXPECT_EQ(item_with(list, "PRACTICE"), nullptr);
    EXPECT_EQ(item_with(list, "EXIT TO MAIN MENU")->y, -80.0f);

    // The pause controller goes round three items; NO to the give-up
    // question comes back to EXIT, the third.
    replay_session.practice = 1;
    pause_enter();
    const int32_t downs[] = {1, 2, 0};
    for (int32_t sel : downs) {
        buttons(VGAMEPAD_DOWN);
        pause_input();
        EXPECT_EQ(menu_sel, sel);
    }
    menu_sel = 2;
    buttons(VGAMEPAD_OK);
    pause_input();
    EXPECT_EQ(pauseexit, 1);
    buttons(VGAMEPAD_OK);  // NO
    pause_input();
    EXPECT_EQ(pauseexit, 0);
    EXPECT_EQ(menu_sel, 2);

    zk_game.play_state = STATE_LEVEL_START;
    zk_screen.banner_best = 4120;
    const zk_text_list banner = zk_hud_text_items();
    const zk_text_item *best = item_with(banner, "YOUR BEST HERE: 4120 POINTS");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->y, 60.0f);
    zk_screen.banner_best = 0;
    for (const zk_text_item &i : zk_hud_text_items())
        EXPECT_EQ(i.text.find("YOUR BEST"), std::string::npos);
}

}  // namespace
