// The checker's paced players: the idle time a decision costs is the pause to
// think plus the keys at the key rate, and the pace changes when they act,
// never what they do.
#include <gtest/gtest.h>

#include <string>

#include "check_paced.h"
#include "level_source.h"

namespace {

klv_level fixture(const std::string &name, int clock)
{
    klv_level level;
    std::string error;
    EXPECT_TRUE(klv_parse_file(std::string(KESTRIX_FIXTURES) + "/" + name, &level, &error)) << error;
    level.clock = static_cast<uint8_t>(clock);
    return level;
}

// The idle second in which the first blocks were destroyed (1 for the first).
int first_second_with_blocks(const kchk_outcome &o)
{
    for (size_t s = 0; s < o.by_second.size(); ++s)
        if (o.by_second[s] > 0)
            return static_cast<int>(s) + 1;
    return 0;
}

TEST(PacedPlayer, TheFirstSwapCostsThePauseToThinkAndItsKeys)
{
    // swap3 offers one swap: Up to (1, 0), Ok, Down to (1, 1), Ok. The fourth
    // key comes think + 3 key intervals after the cube is first at rest.
    const klv_level level = fixture("sim/swap3.lvl", 10);
    const struct {
        kchk_pace pace;
        int ticks;   // think + 3 x key, in idle ticks
        int second;  // the idle second that ticks falls in
    } cases[] = {
        {{"think 1 s, keys 2 a second", 500, 1000, 0}, 60 + 3 * 30, 3},
        {{"think 2 s", 500, 2000, 0}, 120 + 3 * 30, 4},
        {{"keys 0.9 s apart", 900, 1000, 0}, 60 + 3 * 54, 4},
        {{"think 0.5 s and 0.1 s a cell", 500, 500, 100}, 84 + 3 * 30, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pace.name);
        ASSERT_EQ((c.ticks + 59) / 60, c.second);  // the table is consistent
        // Difficulty 0 keeps the level's own clock and quota.
        const kchk_outcome o = kchk_play_paced(level, 1, 0, c.pace);
        ASSERT_TRUE(o.set_up);
        ASSERT_EQ(o.by_second.size(), 10u);
        EXPECT_EQ(first_second_with_blocks(o), c.second);
        EXPECT_EQ(o.by_second[c.second - 1], 3u);
    }
}

TEST(PacedPlayer, ThePaceChangesWhenItActsNotWhatItDoes)
{
    // A clock long enough for each pace to clear all it ever clears.
    const klv_level level = fixture("check/01-easy-win.lvl", 120);
    kchk_outcome o[KCHK_PACES];
    for (int p = 0; p < KCHK_PACES; ++p) {
        o[p] = kchk_play_paced(level, 1, 0, kchk_paces[p]);
        ASSERT_EQ(o[p].by_second.size(), 120u) << kchk_paces[p].name;
    }
    EXPECT_GT(o[KCHK_BEGINNER].destroyed, 0u);
    for (int p = 1; p < KCHK_PACES; ++p) {
        SCOPED_TRACE(kchk_paces[p].name);
        EXPECT_EQ(o[p].destroyed, o[KCHK_BEGINNER].destroyed);
        // The faster player is never behind the slower one.
        for (size_t s = 0; s < 120; ++s)
            EXPECT_GE(o[p].by_second[s], o[p - 1].by_second[s]) << "second " << s + 1;
    }
}

TEST(PacedPlayer, TheDefaultPacesThinkLongerOnBiggerFaces)
{
    for (const kchk_pace &pace : kchk_paces) {
        SCOPED_TRACE(pace.name);
        EXPECT_LT(kchk_think_ticks(pace, 3), kchk_think_ticks(pace, 9));
    }
    // Slower to faster: each key and each pause shorter than the last.
    for (int p = 1; p < KCHK_PACES; ++p) {
        EXPECT_LT(kchk_paces[p].key_ms, kchk_paces[p - 1].key_ms);
        EXPECT_LT(kchk_think_ticks(kchk_paces[p], 5), kchk_think_ticks(kchk_paces[p - 1], 5));
    }
}

}  // namespace
