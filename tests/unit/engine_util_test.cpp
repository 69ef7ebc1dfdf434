/*
 * Checks the engine's small helpers on plain values: splitting a string, reading digits as a
 * number, wrapping into a range and the length of a vector.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/util.h"

namespace {

// The array ends with an empty string, where the loop stops, so empty pieces cannot be part of a
// result. The pieces are copied before mwk_explode_free() releases them.
std::vector<std::string> split(const char *source)
{
    char **pieces = mwk_explode("=", source);
    std::vector<std::string> out;
    for (int i = 0; pieces[i][0] != '\0'; ++i)
        out.push_back(pieces[i]);
    EXPECT_EQ(mwk_count(pieces), static_cast<int>(out.size()));
    mwk_explode_free(pieces);
    return out;
}

TEST(Util, ExplodeTable)
{
    using v = std::vector<std::string>;
    EXPECT_EQ(split("-width=800"), (v{"-width", "800"}));
    EXPECT_EQ(split("-?"), (v{"-?"}));
    EXPECT_EQ(split("a==b"), (v{"a", "b"}));
    EXPECT_EQ(split("=a"), (v{"a"}));
    EXPECT_EQ(split("a="), (v{"a="}));  // the last character always stays in the last piece
    EXPECT_EQ(split("="), (v{"="}));
    EXPECT_EQ(split(""), v{});
    EXPECT_EQ(split("-w=1=2"), (v{"-w", "1", "2"}));
}

TEST(Util, ExplodeOfNoneHoldsOnlyTheTerminator)
{
    char **pieces = mwk_explode(nullptr, "a=b");
    EXPECT_EQ(mwk_count(pieces), 0);
    mwk_explode_free(pieces);
    pieces = mwk_explode("=", nullptr);
    EXPECT_EQ(mwk_count(pieces), 0);
    mwk_explode_free(pieces);
}

TEST(Util, StoiTakesDigitsOnly)
{
    struct {
        const char *text;
        int value;
    } cases[] = {{"800", 800}, {"12a3", 123}, {"-5", 5}, {"3.5", 35}, {"", 0}, {"x", 0}, {"0042", 42}};
    for (const auto &c : cases)
        EXPECT_EQ(mwk_stoi(c.text), c.value) << c.text;
    // 4294967297 is 2 to the power of 32 plus 1, so 1 remains.
    EXPECT_EQ(mwk_stoi("4294967297"), 1);  // wraps in 32 bits
}

TEST(Util, WrapHasThePeriodHighMinusLow)
{
    // The arguments are low, value, high. -1 becomes -1 + 3 = 2 and 4 becomes 4 - 3 = 1, while
    // both ends stay as they are.
    EXPECT_EQ(mwk_wrap(0, -1, 3), 2);
    EXPECT_EQ(mwk_wrap(0, 4, 3), 1);
    EXPECT_EQ(mwk_wrap(0, 3, 3), 3);
    EXPECT_EQ(mwk_wrap(0, 0, 3), 0);
    EXPECT_EQ(mwk_wrap(10, 25, 20), 15);
}

TEST(Util, NumbersTable)
{
    EXPECT_FLOAT_EQ(mwk_length(3.0f, 4.0f), 5.0f);
}

}  // namespace
