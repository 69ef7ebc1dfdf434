#include "cube_support.h"
#include "frontend/menu_ids.h"
#include "world/draw.h"

namespace {

TEST_F(PlayTest, SelectorKeysWrapAroundTheFrontFaceAlsoDuringTheZoom)
{
    flow.level_zoom = 20.0f;
    const struct { uint32_t button; int col, plane, to_col, to_plane; } cases[] = {
        {VGAMEPAD_LEFT, 0, 2, 3, 2},  {VGAMEPAD_LEFT, 2, 2, 1, 2},  {VGAMEPAD_RIGHT, 3, 1, 0, 1},
        {VGAMEPAD_UP, 1, 0, 1, 3},    {VGAMEPAD_DOWN, 1, 3, 1, 0},  {VGAMEPAD_DOWN, 1, 1, 1, 2},
    };
    for (const auto &c : cases) {
        select(c.col, c.plane);
        press(c.button);
        EXPECT_EQ(zk_game.level->sel_col, c.to_col);
        EXPECT_EQ(zk_game.level->sel_plane, c.to_plane);
    }
}

TEST_F(PlayTest, TurnsAndPicksAreRefusedDuringTheZoomIn)
{
    flow.level_zoom = 1.1f;
    select(1, 1);
    press(VGAMEPAD_ROTRIGHT);
    press(VGAMEPAD_OK);
    EXPECT_EQ(zk_game.level->planes[1]->rot_dir, 0);
    EXPECT_EQ(zk_game.pick_col, -1);

    flow.level_zoom = 1.0f;
    zk_game.combo = 7;
    zk_game.bonus = 5;
    press(VGAMEPAD_ROTRIGHT);
    EXPECT_EQ(zk_game.level->planes[1]->rot_dir, -1);
    EXPECT_EQ(zk_game.combo, 3u);  // a turn halves combo and bonus
    EXPECT_EQ(zk_game.bonus, 2u);
}

TEST_F(PlayTest, TheZoomInHoldsTheClockForItsFirst195Ticks)
{
    flow.level_zoom = 20.0f;
    int ticks = 0;
    while (flow.level_zoom > 1.1f) {
        play_hold_clock_during_zoom();
        play_step();
        ++ticks;
    }
    EXPECT_EQ(ticks, 195);
    EXPECT_EQ(zk_game.clock_ticks, 0);
    EXPECT_EQ(zk_game.clock, 6);
}

TEST_F(PlayTest, TellingThePickedPlaneToTurnDropsThePickEvenIfItCannotTurn)
{
    select(1, 2);
    press(VGAMEPAD_OK);
    ASSERT_EQ(zk_game.pick_plane, 2);
    zk_game.level->planes[2]->flags = ZK_PLANE_DYING;  // busy: the turn is refused
    press(VGAMEPAD_ROTLEFT);
    EXPECT_EQ(zk_game.level->planes[2]->rot_dir, 0);
    EXPECT_EQ(zk_game.pick_plane, -1);
}

TEST_F(PlayTest, PickAndDropOnEmptyAndOwnCells)
{
    front(0, 0).tex = 0;
    select(0, 0);
    press(VGAMEPAD_OK);
    EXPECT_EQ(zk_game.pick_col, -1) << "an empty cell is not picked";

    select(2, 1);
    const int kind = front(2, 1).tex;
    press(VGAMEPAD_OK);
    EXPECT_EQ(zk_game.pick_col, 2);
    EXPECT_EQ(zk_game.pick_plane, 1);
    select(0, 0);
    press(VGAMEPAD_OK);  // the picked block moves into the empty cell
    EXPECT_EQ(front(0, 0).tex, kind);
    EXPECT_EQ(front(2, 1).tex, 0);
    EXPECT_EQ(zk_game.pick_col, -1);
    EXPECT_EQ(zk_game.pick_plane, -1);

    select(3, 3);
    const int own = front(3, 3).tex;
    press(VGAMEPAD_OK);
    press(VGAMEPAD_OK);  // dropped on itself: nothing moves, the pick ends
    EXPECT_EQ(front(3, 3).tex, own);
    EXPECT_EQ(zk_game.pick_col, -1);
}

TEST_F(PlayTest, APickedBlockThatStartsDyingOrFallingIsLetGo)
{
    select(1, 1);
    press(VGAMEPAD_OK);
    front(1, 1).dying = 1;
    press(0);
    EXPECT_EQ(zk_game.pick_col, -1);
    EXPECT_EQ(zk_game.pick_plane, 1);  // the column went first, so the fall test misses

    zk_game.pick_col = 2;
    zk_game.pick_plane = 2;
    front(2, 2).fall_dist = 1;
    press(0);
    EXPECT_EQ(zk_game.pick_col, 2);
    EXPECT_EQ(zk_game.pick_plane, -1);
}

// Swaps of two front cells that share a line on which the swap makes a run
// of three: the run is scored and counted once.
TEST_F(PlayTest, ADropScoresARunOnTheSharedLineOnce)
{
    struct swap_case {
        const char *line;
        int from_col, from_plane, to_col, to_plane;
        int kinds[4];  // the shared line's four front cells before the swap
        bool column;
    };
    const swap_case cases[] = {
        {"column", 0, 2, 0, 3, {1, 1, 2, 1}, true},
        {"plane", 0, 1, 1, 1, {5, 7, 5, 5}, false},
    };
    for (const swap_case &c : cases) {
        use_cube(4);
        for (int i = 0; i < 4; ++i)
            (c.column ? front(0, i) : front(i, 1)).tex = static_cast<uint8_t>(c.kinds[i]);
        select(c.from_col, c.from_plane);
        press(VGAMEPAD_OK);
        select(c.to_col, c.to_plane);
        press(VGAMEPAD_OK);
        EXPECT_EQ(zk_game.destroyed, 3u) << c.line;
        EXPECT_EQ(dying_on_front(), 3) << c.line;
        EXPECT_EQ(zk_game.combo, 1u) << c.line;
        // Normal, level 1, N = 4, bonus 0: 240 + 1200 + 2.
        EXPECT_EQ(zk_game.score + zk_game.score_pending, 1442u) << c.line;
    }
}

TEST_F(PlayTest, ABlockInTwoRunsCountsTwiceAndDiesOnce)
{
    // Dropping a 1 at (1, 1) completes 1 1 1 on plane 1 and 1 1 1 down column 1.
    front(0, 1).tex = 1;
    front(2, 1).tex = 1;
    front(1, 0).tex = 1;
    front(1, 2).tex = 1;
    front(1, 3).tex = 8;  // the column's run stops at three
    front(3, 3).tex = 1;
    front(1, 1).tex = 6;
    select(3, 3);
    press(VGAMEPAD_OK);
    select(1, 1);
    press(VGAMEPAD_OK);
    EXPECT_EQ(zk_game.destroyed, 6u);
    EXPECT_EQ(dying_on_front(), 5);
}

TEST_F(PlayTest, CancelFirstEndsAPickThenPauses)
{
    select(1, 1);
    press(VGAMEPAD_OK);
    press(VGAMEPAD_CANCEL);
    EXPECT_EQ(zk_game.pick_col, -1);
    EXPECT_EQ(zk_game.play_state, STATE_PLAY);
    press(VGAMEPAD_CANCEL);
    EXPECT_EQ(zk_game.play_state, STATE_PAUSE);
}

TEST_F(PlayTest, TheIdleClockCountsOnlyTicksAtRest)
{
    zk_game.level->busy = 1;
    for (int i = 0; i < 120; ++i)
        play_step();
    EXPECT_EQ(zk_game.clock, 6);
    zk_game.level->busy = 0;
    for (int i = 0; i < 59; ++i)
        play_step();
    EXPECT_EQ(zk_game.clock, 6);
    play_step();
    EXPECT_EQ(zk_game.clock, 5);
    zk_game.clock = 1;
    for (int i = 0; i < 60; ++i)
        play_step();
    EXPECT_EQ(zk_game.clock, 0);
    EXPECT_EQ(zk_game.play_state, STATE_LEVEL_END);
}

TEST_F(PlayTest, AnIdleSecondCashesACombosAboveThreeAndDecaysTheBonus)
{
    const struct { uint32_t combo, bonus, bonus_after, points; } cases[] = {
        {4, 0, 0, 320},  // 4 x level 1 x 100, x 0.8 on normal
        {3, 0, 0, 0},    {1, 5, 4, 0},  {0, 2, 0, 0},
        {5, 36, 35, 400 + 10},  // the bonus share: 35 / 35 x 10
    };
    for (const auto &c : cases) {
        use_cube(4);
        zk_game.level->busy = 0;
        zk_game.combo = c.combo;
        zk_game.bonus = c.bonus;
        for (int i = 0; i < 59; ++i)
            play_step();
        EXPECT_EQ(zk_game.combo, c.combo);
        play_step();
        EXPECT_EQ(zk_game.combo, 0u);
        EXPECT_EQ(zk_game.bonus, c.bonus_after);
        EXPECT_EQ(zk_game.score + zk_game.score_pending, c.points) << "combo " << c.combo;
    }
}

struct PauseTest : PlayTest {
    void SetUp() override
    {
        PlayTest::SetUp();
        zk_game.play_state = STATE_PAUSE;
        pause_enter();
    }
    static void press_pause(uint32_t mask)
    {
        buttons(mask);
        pause_input();
    }
};

TEST_F(PauseTest, ContinueReturnsToPlay)
{
    press_pause(VGAMEPAD_OK);
    EXPECT_EQ(zk_game.play_state, STATE_PLAY);
}

TEST_F(PauseTest, TheGiveUpQuestionLeadsBackOrToTheMainMenu)
{
    press_pause(VGAMEPAD_DOWN);
    press_pause(VGAMEPAD_OK);
    EXPECT_EQ(pauseexit, 1);
    EXPECT_EQ(menu_sel, 0);
    press_pause(VGAMEPAD_OK);  // NO
    EXPECT_EQ(pauseexit, 0);
    EXPECT_EQ(menu_sel, 1);
    press_pause(VGAMEPAD_OK);
    press_pause(VGAMEPAD_UP);  // 0 wraps to YES
    press_pause(VGAMEPAD_OK);
    EXPECT_EQ(zk_game.play_state, STATE_MENU);
    EXPECT_FLOAT_EQ(fadea, 1.0f);
    EXPECT_EQ(menu_sys, MENU_MAIN);
    EXPECT_EQ(menu_tar, MENU_MAIN);
    EXPECT_EQ(menu_sel, MAIN_EXIT);
    EXPECT_EQ(menu_ofs, MAIN_OFS);
    EXPECT_EQ(menu_dir, -1);
    EXPECT_FLOAT_EQ(menu_fx, 640.0f);
}

TEST_F(PauseTest, CancelGoesBackToTheFirstItem)
{
    press_pause(VGAMEPAD_DOWN);
    press_pause(VGAMEPAD_CANCEL);
    EXPECT_EQ(menu_sel, 0);
    EXPECT_EQ(zk_game.play_state, STATE_PAUSE);
}

}  // namespace

namespace {

// Plane 1 of a 4-cube, rows from the back; its column 3 falls one row and
// completes 1 1 1 in the front row when the plane comes to rest. The turn key
// is held in every pass, so it reaches the plane in that very pass. Had the
// turn started, the blocks falling behind the dying ones would have been
// turned away from their fall state, and block 3 (landing on a cell left
// with such a state) would have fallen on through the block in front of it.
TEST_F(PlayTest, APlaneWhoseFrontRowStartsDyingRefusesToTurnInThatPass)
{
    const int plane1[4][4] = {
        {2, 0, 4, 5},
        {3, 0, 6, 7},
        {8, 2, 3, 1},
        {4, 1, 1, 0},
    };
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 4; ++x)
            block(x, 1, row).tex = static_cast<uint8_t>(plane1[row][x]);
    select(0, 1);
    const int blocks = blocks_in_cube();
    play_enter();
    int deaths = 0;
    for (int i = 0; i < 200 && dying_on_front() == 0; ++i)
        pass_with(VGAMEPAD_ROTRIGHT);
    ASSERT_EQ(dying_on_front(), 3);
    EXPECT_EQ(zk_game.level->planes[1]->rot_dir, 0) << "the turn started on dying blocks";
    EXPECT_EQ(zk_game.combo, 1u) << "a refused turn leaves the combo alone";
    EXPECT_EQ(zk_game.bonus, 1u);

    // The run dies, the blocks behind it fall, the cube comes to rest.
    for (int i = 0; i < 600; ++i) {
        deaths += deaths_due();
        pass_with(0);
    }
    EXPECT_EQ(dying_on_front(), 0);
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(blocks_in_cube(), blocks - deaths) << "a block vanished without dying";
}

}  // namespace
