// The level end's awards as the rules give them, before the difficulty
// factor: what the tally adds, held within what zk_score_add takes.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/awards.h"

namespace {

TEST(Awards, EachIsItsRateTimesItsCountHeldWithinThirtyOneBits)
{
    struct overkill_case { uint32_t destroyed, quota; int32_t points; };
    for (const overkill_case c : {overkill_case{12, 10, 60}, overkill_case{10, 10, 0},
                                  overkill_case{3, 10, 0},  // a missed quota takes nothing away
                                  overkill_case{UINT32_MAX, 0, INT32_MAX}})
        EXPECT_EQ(zk_award_overkill(c.destroyed, c.quota), c.points) << c.destroyed << " of " << c.quota;
    EXPECT_EQ(zk_award_modifier(7), 70);
    EXPECT_EQ(zk_award_modifier(0), 0);
    EXPECT_EQ(zk_award_modifier(UINT32_MAX), INT32_MAX);
    EXPECT_EQ(zk_award_completion(false), 10000);
    EXPECT_EQ(zk_award_completion(true), 100000);
}

TEST(Awards, TheLastLevelIsThirtyFiveAndAnyPastItIsAGameCleared)
{
    EXPECT_FALSE(zk_level_is_last(34));
    EXPECT_TRUE(zk_level_is_last(35));
    EXPECT_FALSE(zk_game_cleared(35));
    EXPECT_TRUE(zk_game_cleared(36));
}

}  // namespace
