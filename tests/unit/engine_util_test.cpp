#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/util.h"

namespace {

std::vector<std::string> split(const char *source)
{
    char **pieces = explode("=", source);
    std::vector<std::string> out;
    for (int i = 0; pieces[i][0] != '\0'; ++i)
        out.push_back(pieces[i]);
    EXPECT_EQ(count(pieces), static_cast<int>(out.size()));
    explode_free(pieces);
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
    char **pieces = explode(nullptr, "a=b");
    EXPECT_EQ(count(pieces), 0);
    explode_free(pieces);
    pieces = explode("=", nullptr);
    EXPECT_EQ(count(pieces), 0);
    explode_free(pieces);
}

TEST(Util, StoiTakesDigitsOnly)
{
    struct {
        const char *text;
        int value;
    } cases[] = {{"800", 800}, {"12a3", 123}, {"-5", 5}, {"3.5", 35}, {"", 0}, {"x", 0}, {"0042", 42}};
    for (const auto &c : cases)
        EXPECT_EQ(stoi(c.text), c.value) << c.text;
    EXPECT_EQ(stoi("4294967297"), 1);  // wraps in 32 bits
}

TEST(Util, WrapHasThePeriodHighMinusLow)
{
    EXPECT_EQ(wrap(0, -1, 3), 2);
    EXPECT_EQ(wrap(0, 4, 3), 1);
    EXPECT_EQ(wrap(0, 3, 3), 3);
    EXPECT_EQ(wrap(0, 0, 3), 0);
    EXPECT_EQ(wrap(10, 25, 20), 15);
}

TEST(Util, NumbersTable)
{
    EXPECT_EQ(ipow(10, 0), 1);
    EXPECT_EQ(ipow(-2, 3), -8);
    EXPECT_EQ(ipow(2, 32), 0);  // wraps
    EXPECT_EQ(iabs(-7), 7);
    EXPECT_EQ(iabs(7), 7);
    EXPECT_FLOAT_EQ(flabs(-2.5f), 2.5f);
    EXPECT_TRUE(std::signbit(flabs(-0.0f)));  // negative zero comes back unchanged
    EXPECT_TRUE(std::isnan(flabs(NAN)));
    EXPECT_FLOAT_EQ(length(3.0f, 4.0f), 5.0f);
}

}  // namespace
