// kestrix-levels check as a process: levels it proves, levels it refuses
// and why, and malformed sources named by file and line.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "data_scratch.h"

namespace {

const std::string tool = std::string(KESTRIX_BINARY_DIR) + "/kestrix-levels";
const std::string fixtures = std::string(KESTRIX_FIXTURES) + "/check/";

struct result {
    int status;
    std::string out, err;
};

result check(const std::string &files)
{
    const int raw = std::system((tool + " check " + files + " >out.txt 2>err.txt").c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file("out.txt"), read_file("err.txt")};
}

// The table line of the level whose file name is `name`.
std::string line_of(const std::string &table, const std::string &name)
{
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);)
        if (line.find(" " + name + " ") != std::string::npos)
            return line;
    return "";
}

// got/quota pairs of the three difficulties, in order.
std::vector<std::pair<int, int>> got_and_quota(const std::string &line)
{
    std::vector<std::pair<int, int>> out;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        int got = 0, quota = 0;
        char slash = 0;
        std::istringstream w(word);
        if (word.find('/') != std::string::npos && (w >> got >> slash >> quota) && slash == '/')
            out.emplace_back(got, quota);
    }
    return out;
}

TEST(LevelsCheck, WinnableLevelsPassWithTheirScaledQuotas)
{
    scratch_dir dir;
    const result r = check(fixtures + "01-easy-win.lvl " + fixtures + "26-capped.lvl");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The file name gives the level number: level 26 holds hard at 21.
    const struct {
        std::string name;
        std::vector<int> quotas;
    } cases[] = {
        {"01-easy-win.lvl", {6, 8, 10}},
        {"26-capped.lvl", {15, 20, 21}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string line = line_of(r.out, c.name);
        ASSERT_NE(line, "") << r.out;
        EXPECT_NE(line.find(" ok"), std::string::npos) << line;
        const auto pairs = got_and_quota(line);
        ASSERT_EQ(pairs.size(), 3u) << line;
        for (size_t d = 0; d < 3; ++d) {
            EXPECT_EQ(pairs[d].second, c.quotas[d]);
            EXPECT_GE(pairs[d].first, pairs[d].second);
            EXPECT_LE(pairs[d].first, 2 * 27);  // no block is counted more than twice
        }
    }
}

TEST(LevelsCheck, UnwinnableLevelsAreReportedAndFailTheCheck)
{
    scratch_dir dir;
    const struct {
        std::string file, reason;
    } cases[] = {
        {"too-few-of-a-kind.lvl", "FAIL: no kind has three blocks"},
        {"quota-above-blocks.lvl",
         "FAIL: not won on easy, normal, hard; a quota above 24 asks more than its 12 "
         "destroyable blocks"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // A sound level beside it does not hide the failure.
        const result r = check(fixtures + "01-easy-win.lvl " + fixtures + c.file);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(line_of(r.out, "01-easy-win.lvl").find(" ok"), std::string::npos) << r.out;
        EXPECT_NE(line_of(r.out, c.file).find(c.reason), std::string::npos) << r.out;
    }
}

TEST(LevelsCheck, MalformedLevelsAreNamedByFileAndLine)
{
    scratch_dir dir;
    const std::string bad = fixtures + "bad-cell.lvl";
    result r = check(fixtures + "01-easy-win.lvl " + bad);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, bad + ":7: cell 'x' is not '.' or a kind from 0 to 8\n");
    EXPECT_NE(line_of(r.out, "01-easy-win.lvl"), "");  // the others are still checked

    std::ofstream("cut.dat") << "not a level file";
    r = check("cut.dat");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("cut.dat: ", 0), 0u) << r.err;
}

}  // namespace
