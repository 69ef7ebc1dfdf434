// Level sources: the canonical text, the object bytes and the errors that
// name the file and the line.
#include <gtest/gtest.h>

#include "level_source.h"

namespace {

const char canonical[] =
    "size 2\n"
    "clock 4\n"
    "quota 7\n"
    "plane 0\n"
    "1 .\n"
    "2 3\n"
    "plane 1\n"
    ". 8\n"
    "4 5\n";

TEST(LevelSource, CanonicalTextRoundTripsThroughTheObjectBytes)
{
    klv_level level;
    std::string error;
    ASSERT_TRUE(klv_parse(canonical, "a.lvl", &level, &error)) << error;
    const auto bytes = klv_encode(level);
    const std::vector<uint8_t> expected{2, 4, 7, 1, 0, 2, 3, 0, 8, 4, 5};
    EXPECT_EQ(bytes, expected);
    klv_level back;
    ASSERT_TRUE(klv_decode(bytes.data(), bytes.size(), "obj", &back, &error)) << error;
    EXPECT_EQ(klv_format(back), canonical);
}

TEST(LevelSource, CommentsBlankLinesAndZerosReadAsTheSameLevel)
{
    const char loose[] = "# a level\n\n  size 2 # side\nquota 7\nclock 4\nplane 0\n1 0\n2   3\n"
                         "plane 1 # bottom\n. 8\n4 5   # front\n";
    klv_level level;
    std::string error;
    ASSERT_TRUE(klv_parse(loose, "b.lvl", &level, &error)) << error;
    EXPECT_EQ(klv_format(level), canonical);
}

TEST(LevelSource, MalformedSourcesNameFileAndLine)
{
    const struct {
        const char *text;
        const char *message;
    } cases[] = {
        {"size 2\nclock 4\nquota 103\n", "x.lvl:3: 'quota' must be a number from 1 to 102"},
        {"size 2\nclock 4\nquota 0\n", "x.lvl:3: 'quota' must be a number from 1 to 102"},
        {"size 2\nclock 128\n", "x.lvl:2: 'clock' must be a number from 0 to 127"},
        {"clock 255\n", "x.lvl:1: 'clock' must be a number from 0 to 127"},
        {"size 0\n", "x.lvl:1: 'size' must be a number from 1 to 255"},
        {"size 2\nsize 2\n", "x.lvl:2: 'size' given twice"},
        {"clock -1\n", "x.lvl:1: 'clock' must be a number from 0 to 127"},
        {"clock\n", "x.lvl:1: 'clock' takes one number"},
        {"plane 0\n", "x.lvl:1: 'plane' before 'size'"},
        {"size 2\nclock 1\nquota 1\nplane 1\n", "x.lvl:4: expected 'plane 0'"},
        {"size 2\nclock 1\nquota 1\nplane 0\n1 2\nplane 1\n", "x.lvl:6: plane 0 has 1 rows, expected 2"},
        {"size 2\nclock 1\nquota 1\nplane 0\n1 2 3\n", "x.lvl:5: row has 3 cells, expected 2"},
        {"size 2\nclock 1\nquota 1\nplane 0\n1 9\n", "x.lvl:5: cell '9' is not '.' or a kind from 0 to 8"},
        {"size 2\nclock 1\nquota 1\nplane 0\n1 x\n", "x.lvl:5: cell 'x' is not '.' or a kind from 0 to 8"},
        {"size 2\nclock 1\nquota 1\nplane 0\n1 1\n1 1\n1 1\n", "x.lvl:7: plane 0 has more than 2 rows"},
        {"size 1\nclock 1\nquota 1\nplane 0\n1\nplane 1\n", "x.lvl:6: plane 1 beyond the cube of size 1"},
        {"size 2\nclock 1\nquota 1\nplane 0\n1 1\n1 1\n", "x.lvl:6: the cube ends early: 2 planes of 2 rows expected"},
        {"size 1\nquota 1\nplane 0\n1\n", "x.lvl:4: missing 'clock'"},
        {"size 1\nclock 1\nquota 1\nplane 0\n1\nclock 2\n", "x.lvl:6: 'clock' after the first plane"},
        {"sise 1\n", "x.lvl:1: unknown keyword 'sise'"},
        {"", "x.lvl:1: missing 'size'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        klv_level level;
        std::string error;
        EXPECT_FALSE(klv_parse(c.text, "x.lvl", &level, &error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(LevelSource, TheLimitsOfClockAndQuotaAreAccepted)
{
    const struct {
        const char *text;
        uint8_t clock, quota;
    } cases[] = {
        {"size 1\nclock 127\nquota 1\nplane 0\n1\n", 127, 1},
        {"size 1\nclock 0\nquota 102\nplane 0\n1\n", 0, 102},
    };
    for (const auto &c : cases) {
        klv_level level;
        std::string error;
        ASSERT_TRUE(klv_parse(c.text, "x.lvl", &level, &error)) << error;
        EXPECT_EQ(level.clock, c.clock);
        EXPECT_EQ(level.quota, c.quota);
    }
}

TEST(LevelSource, DecodeRefusesIncompleteObjects)
{
    const std::vector<uint8_t> short_one{2, 4, 7, 1, 2, 3};
    klv_level level;
    std::string error;
    EXPECT_FALSE(klv_decode(short_one.data(), short_one.size(), "level.dat: level 3", &level,
                            &error));
    EXPECT_EQ(error.rfind("level.dat: level 3: ", 0), 0u) << error;
}

}  // namespace
