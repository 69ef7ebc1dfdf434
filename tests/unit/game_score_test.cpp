/*
 * Follows points through the shared zk_game record. zk_score_add scales them by difficulty, adds a
 * share of the bonus and leaves the result in score_pending, from which zk_score_count_pending
 * moves it into score in shrinking steps. Destroyed runs also add to score_pending, and raise
 * combo and bonus, which later additions and runs read.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "game/game.h"
#include "game/score.h"
#include "unit/cube_fixture.h"
#include "program_state.h"

// Starts from the global records of a new process.
struct Score : kx::fresh_state_test {};

TEST_F(Score, DifficultyFactorsTruncateAfterExtendedPrecision)
{
    struct score_case { int8_t difficulty; int32_t points; uint32_t added; };
    // The results fit factors of 1.2, 0.8 and 0.5 for difficulties 3, 2 and 1, and 1 for 0 and 4.
    // Fractions are dropped: 300 at difficulty 3 lands just under 360 and gives 359.
    const score_case cases[] = {
        {3, 300, 359}, {3, 30, 35}, {3, 10000, 11999}, {3, 7, 8}, {3, 1, 1},
        {2, 300, 240}, {2, 1500, 1200}, {2, 3, 2},
        {1, 1, 0}, {1, 301, 150},
        {0, 123, 123}, {4, 123, 123},
    };
    for (const score_case &c : cases) {
        zk_game.difficulty = c.difficulty;
        zk_game.score_pending = 0;
        zk_score_add(c.points);
        EXPECT_EQ(zk_game.score_pending, c.added) << int(c.difficulty) << " " << c.points;
    }
}

TEST_F(Score, NothingAtAllForZeroOrNegativePoints)
{
    zk_game.level_no = 1;
    // Worth 700 / 35 x 10 = 200 points on a real addition, so a share paid without points would
    // show.
    zk_game.bonus = 700;
    zk_score_add(0);
    zk_score_add(-5);
    EXPECT_EQ(zk_game.score_pending, 0u);
}

TEST_F(Score, BonusShareRidesOnEveryAddition)
{
    // The share is bonus / (36 - level_no) x 10, here 70 / 35 x 10 = 20.
    zk_game.level_no = 1;
    zk_game.difficulty = 1;
    zk_game.bonus = 70;
    zk_score_add(1);  // 0.5 truncates to 0, the share stays
    EXPECT_EQ(zk_game.score_pending, 20u);
    // The divisor is now 1, so a bonus of 3 pays 30, and the 2 points halve to 1.
    zk_game.level_no = 35;
    zk_game.bonus = 3;
    zk_score_add(2);
    EXPECT_EQ(zk_game.score_pending, 20u + 1u + 30u);
    // Past the last level the divisor would be zero: no share then.
    zk_game.level_no = 36;
    zk_score_add(2);
    EXPECT_EQ(zk_game.score_pending, 51u + 1u);
}

TEST_F(Score, RunOfThreeOnACubeOfFour)
{
    struct run_case { int8_t difficulty; uint32_t bonus; uint32_t pending; uint32_t bonus_after; };
    for (run_case c : {run_case{2, 0, 1442, 1}, run_case{2, 70, 1502, 71}, run_case{3, 0, 2161, 1}}) {
        current_cube cube(4);
        zk_game.difficulty = c.difficulty;
        zk_game.bonus = c.bonus;
        zk_game.combo = 0;
        zk_game.destroyed = 0;
        zk_game.score_pending = 0;
        zk_score_destroyed_blocks(3);
        EXPECT_EQ(zk_game.score_pending, c.pending);
        EXPECT_EQ(zk_game.destroyed, 3u);
        EXPECT_EQ(zk_game.combo, 1u);
        EXPECT_EQ(zk_game.bonus, c.bonus_after);
    }
}

TEST_F(Score, RunsFeedTheCombo)
{
    current_cube cube(4);
    zk_game.combo_ticks = 40;
    zk_score_destroyed_blocks(5);
    EXPECT_EQ(zk_game.combo, 3u);
    EXPECT_EQ(zk_game.bonus, 3u);
    EXPECT_EQ(zk_game.combo_ticks, 0);
    // A standing combo enlarges the gain: five blocks added 3 from combo 0, but add 5 to both
    // counters from combo 2.
    zk_game.combo = 2;
    zk_game.bonus = 0;
    zk_score_destroyed_blocks(5);
    EXPECT_EQ(zk_game.combo, 7u);
    EXPECT_EQ(zk_game.bonus, 5u);
}

TEST_F(Score, PendingThousandRollsInNineTicks)
{
    zk_game.score = 0;
    zk_game.score_pending = 1000;
    std::vector<uint32_t> steps;
    while (zk_game.score_pending) {
        const uint32_t before = zk_game.score;
        zk_score_count_pending();
        steps.push_back(zk_game.score - before);
    }
    // Each step is half the pending points, rounded down, plus one: 1000 gives 501, the remaining
    // 499 gives 250. The extra one lets the last 2 points leave together, but an empty pending
    // must still move nothing.
    EXPECT_EQ(steps, (std::vector<uint32_t>{501, 250, 125, 63, 31, 16, 8, 4, 2}));
    EXPECT_EQ(zk_game.score, 1000u);
    zk_score_count_pending();
    EXPECT_EQ(zk_game.score, 1000u);
}

TEST_F(Score, TransferOnAnotherThreadLosesNothing)
{
    // The 60 Hz timer moves points while the main loop adds them.
    zk_game.difficulty = 0;
    zk_game.bonus = 0;
    zk_game.level_no = 1;
    std::atomic<bool> done{false};
    std::thread timer([&] {
        while (!done)
            zk_score_count_pending();
    });
    for (int i = 0; i < 200000; i++)
        zk_score_add(3);
    done = true;
    timer.join();
    // The timer may stop with points still pending, so only score and pending together must equal
    // 200000 x 3.
    EXPECT_EQ(zk_score_total(), 600000u);
}

TEST_F(Score, ResetsClearTheScoreState)
{
    zk_game.score = zk_game.score_pending = 5;
    zk_game.bonus = zk_game.combo = zk_game.destroyed = zk_game.quota = 5;
    zk_game.combo_ticks = 5;
    zk_game.level_no = 5;
    zk_score_reset();
    EXPECT_EQ(zk_score_total(), 0u);
    EXPECT_EQ(zk_game.bonus + zk_game.combo + zk_game.destroyed + zk_game.quota, 0u);
    EXPECT_EQ(zk_game.combo_ticks, 0);
    EXPECT_EQ(zk_game.level_no, 5) << "the level number belongs to the game reset";
    zk_score_set(77);
    EXPECT_EQ(zk_game.score, 77u);
}
