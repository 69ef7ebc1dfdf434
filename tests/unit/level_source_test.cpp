// Level sources: the canonical text, the object bytes and the errors that
// name the file and the line.
#include <gtest/gtest.h>

#include <algorithm>

#include "level_source.h"

namespace {

// Checks the level source code by taking one small level through its forms: klv_parse reads text
// into a klv_level, klv_format writes it back as text, klv_encode turns it into object bytes, and
// klv_decode reads those bytes again. The text below is in the exact form klv_format produces, so
// the tests that format a level compare against it, whichever way the level was read. Refused
// input is checked through the false result and the error string, which starts with the name the
// caller passed in.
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
    // Size, clock and quota come first, one byte each, then the cells plane by plane and row by
    // row. A '.' is stored as 0, so plane 0 gives 1, 0, 2, 3 and plane 1 gives 0, 8, 4, 5.
    const std::vector<uint8_t> expected{2, 4, 7, 1, 0, 2, 3, 0, 8, 4, 5};
    EXPECT_EQ(bytes, expected);
    klv_level back;
    ASSERT_TRUE(klv_decode(bytes.data(), bytes.size(), "obj", &back, &error)) << error;
    EXPECT_EQ(klv_format(back), canonical);
}

TEST(LevelSource, CommentsBlankLinesAndZerosReadAsTheSameLevel)
{
    // Quota stands before clock here and 0 is written for one empty cell; formatting restores the
    // fixed order and the dot.
    const char loose[] = "# a level\n\n  size 2 # side\nquota 7\nclock 4\nplane 0\n1 0\n2   3\n"
                         "plane 1 # bottom\n. 8\n4 5   # front\n";
    klv_level level;
    std::string error;
    ASSERT_TRUE(klv_parse(loose, "b.lvl", &level, &error)) << error;
    EXPECT_EQ(klv_format(level), canonical);
}

TEST(LevelSource, HintLinesMakeOneHintThatRoundTrips)
{
    // Words joined by single spaces across lines; comments stay out of it.
    const char source[] = "# a note for the level's author, not the player\n"
                          "hint First steps:   turn a plane # not part of the hint\n"
                          "hint\tto line up three.\n"
                          "size 2\nclock 4\nquota 7\nplane 0\n1 .\n2 3\nplane 1\n. 8\n4 5\n";
    klv_level level;
    std::string error;
    ASSERT_TRUE(klv_parse(source, "h.lvl", &level, &error)) << error;
    // The run of three spaces shrinks to one, the tab after the second keyword separates it like a
    // space, and the space before the trailing comment is dropped.
    EXPECT_EQ(level.hint, "First steps: turn a plane to line up three.");
    EXPECT_EQ(klv_format(level),
              std::string("hint First steps: turn a plane to line up three.\n") + canonical);

    // The object holds the hint after the cells, and gives it back.
    const auto bytes = klv_encode(level);
    // 11 is 3 header bytes plus 2 x 2 x 2 cells; one length byte and the text follow. This hint
    // has 43 characters, so the object takes 55 bytes.
    ASSERT_EQ(bytes.size(), 11u + 1 + level.hint.size());
    EXPECT_EQ(bytes[11], level.hint.size());
    klv_level back;
    ASSERT_TRUE(klv_decode(bytes.data(), bytes.size(), "obj", &back, &error)) << error;
    EXPECT_EQ(back.hint, level.hint);

    // A long hint is written as lines of at most 80 columns.
    level.hint.clear();
    // 39 words of 4 letters with 38 spaces make 194 characters, just under the limit of 200.
    for (int i = 0; i < 39; i++)
        level.hint += std::string(i ? " " : "") + "word";
    const std::string text = klv_format(level);
    klv_level again;
    ASSERT_TRUE(klv_parse(text, "long.lvl", &again, &error)) << error;
    EXPECT_EQ(again.hint, level.hint);
    size_t start = 0, longest = 0, hint_lines = 0;
    // Each line is measured without its newline, and the next search starts just after it.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        longest = std::max(longest, end - start);
        hint_lines += text.compare(start, 5, "hint ") == 0;
    }
    EXPECT_LE(longest, 80u);
    // The keyword and its space take 5 of the 80 columns, which leaves 75. Fifteen words need 74,
    // so the 39 words split into 15, 15 and 9.
    EXPECT_EQ(hint_lines, 3u);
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
        {"hint\n", "x.lvl:1: 'hint' takes the text of the hint"},
        {"hint # only a comment\n", "x.lvl:1: 'hint' takes the text of the hint"},
        {"size 1\nclock 1\nquota 1\nplane 0\nhint late\n", "x.lvl:5: 'hint' after the first plane"},
        {"hint caf\xc3\xa9\n", "x.lvl:1: the hint may hold only the characters of the game font "
                               "(printable ASCII)"},
        {"hint a\x01b\n", "x.lvl:1: the hint may hold only the characters of the game font "
                           "(printable ASCII)"},
        // A carriage return is a control character too, not a space.
        {"hint a\rb\n", "x.lvl:1: the hint may hold only the characters of the game font "
                         "(printable ASCII)"},
        {"hint ab\r\n", "x.lvl:1: the hint may hold only the characters of the game font "
                         "(printable ASCII)"},
        {"hint a\vb\n", "x.lvl:1: the hint may hold only the characters of the game font "
                         "(printable ASCII)"},
        {"hint 0123456789012345678901234567890123456789012345678901234567890123456789\n"
         "hint 0123456789012345678901234567890123456789012345678901234567890123456789\n"
         "hint 0123456789012345678901234567890123456789012345678901234567890\n",
         "x.lvl:3: the hint is longer than 200 characters"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        klv_level level;
        // A new string for each case, so a message left by the case before cannot match.
        std::string error;
        EXPECT_FALSE(klv_parse(c.text, "x.lvl", &level, &error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(LevelSource, TheLimitsOfClockAndQuotaAreAccepted)
{
    // The accepted ends of the ranges whose neighbours are refused above: clock 128, quota 0 and
    // quota 103. A clock of 0 is valid, a quota of 0 is not. Size 1 needs just one plane with one
    // cell.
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
    // Size 2 calls for 3 + 8 = 11 bytes, but only 6 are given, so the cells break off after the
    // third.
    const std::vector<uint8_t> short_one{2, 4, 7, 1, 2, 3};
    klv_level level;
    std::string error;
    EXPECT_FALSE(klv_decode(short_one.data(), short_one.size(), "level.dat: level 3", &level,
                            &error));
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the rest of the message open.
    EXPECT_EQ(error.rfind("level.dat: level 3: ", 0), 0u) << error;
}

}  // namespace
