/*
 * Runs the intro, title and ending states without the main loop: a test sets zk_game.play_state,
 * calls the state's enter function once, then repeats its pass function until play_state changes.
 * Keys are pressed by setting entries of the global key array after the enter call. The results
 * are read from the globals the states leave behind, such as fadea and the menu variables, and the
 * order of flow_states is checked too.
 */
#include "flow_support.h"

namespace {

using ShowcaseTest = FlowTest;

// Passes of the current state until it changes; the count, or -1.
int passes_until_left(void (*pass)(), int8_t state, int limit = 5000)
{
    // The pass that changes the state is counted, so 1 means it was left in the very first pass.
    // The limit turns a state that never ends into -1 instead of a hang.
    for (int n = 1; n <= limit; ++n) {
        pass();
        if (zk_game.play_state != state)
            return n;
    }
    return -1;
}

TEST_F(ShowcaseTest, IntroThenTitleWithoutAKeyReachTheMainMenu)
{
    zk_game.play_state = STATE_INTRO;
    intro_enter();
    EXPECT_EQ(passes_until_left(intro_pass, STATE_INTRO), 825);
    EXPECT_EQ(zk_game.play_state, STATE_TITLE);
    EXPECT_EQ(time_fx, 0);
    EXPECT_EQ(combo_fx, 0);

    title_enter();
    EXPECT_FLOAT_EQ(fadea, 1.0f);
    EXPECT_EQ(passes_until_left(title_pass, STATE_TITLE), 195);
    EXPECT_EQ(zk_game.play_state, STATE_MENU);
    EXPECT_EQ(menu_sys, MENU_MAIN);
    EXPECT_EQ(menu_tar, MENU_MAIN);
    EXPECT_EQ(menu_dir, 1);
    EXPECT_FLOAT_EQ(menu_fx, -640.0f);
    EXPECT_EQ(menu_sel, MAIN_START);
    EXPECT_EQ(menu_ofs, MAIN_OFS);
    EXPECT_FLOAT_EQ(fadea, 1.0f);
}

TEST_F(ShowcaseTest, OkOrCancelInTheFirstPassSkipsIntroAndTitle)
{
    const int ok_key = KEY_SPACE, cancel_key = KEY_ESC;
    for (int k : {ok_key, cancel_key}) {
        zk_game.play_state = STATE_INTRO;
        intro_enter();
        key[k] = 1;
        EXPECT_EQ(passes_until_left(intro_pass, STATE_INTRO), 1);
        EXPECT_EQ(zk_game.play_state, STATE_TITLE);
        title_enter();
        key[k] = 1;
        EXPECT_EQ(passes_until_left(title_pass, STATE_TITLE), 1);
        EXPECT_EQ(zk_game.play_state, STATE_MENU);
    }
}

TEST_F(ShowcaseTest, EndingRunsUntilCancelThenFadesToTheGameOver)
{
    zk_game.play_state = STATE_ENDING;
    // Set to something other than zero, so that the check below proves ending_enter clears it.
    zk_game.quota = 40;
    ending_enter();
    EXPECT_EQ(zk_game.quota, 0u);  // the game-over HUD shows no block counter
    // Here -1 is the wanted result: 2000 passes without a key leave the ending running.
    EXPECT_EQ(passes_until_left(ending_pass, STATE_ENDING, 2000), -1);
    key[KEY_ESC] = 1;
    EXPECT_EQ(passes_until_left(ending_pass, STATE_ENDING), 1);
    EXPECT_EQ(zk_game.play_state, STATE_GAME_OVER);
    EXPECT_FLOAT_EQ(fadea, 1.0f);  // the curtain closed within that pass
}

TEST_F(ShowcaseTest, TheStateTableKeepsTheLoopOrder)
{
    const int8_t order[] = {STATE_INTRO, STATE_TITLE,    STATE_MENU,      STATE_LEVEL_START, STATE_PLAY,
                            STATE_PAUSE, STATE_LEVEL_END, STATE_GAME_OVER, STATE_ENDING};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(flow_states[i].id, order[i]);
}

}  // namespace
