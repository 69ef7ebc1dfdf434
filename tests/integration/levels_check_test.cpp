// kestrix-levels check as a process: levels it proves for each player that
// must win them, levels it refuses and why, and malformed sources named by
// file and line.
#include <gtest/gtest.h>

#include <algorithm>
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

// One line of the table: a level on one difficulty.
struct row {
    std::string line;
    int clock = -1, quota = -1;
    std::vector<int> got;        // blocks destroyed by each player, in the table's order
    std::vector<bool> required;  // '*': that player must win here
};

const char *const difficulties[] = {"easy", "normal", "hard"};
enum { GREEDY, BEGINNER, HUMAN, FAST, PLAYERS };

// The line of the level whose file name is `name` on `difficulty`.
row row_of(const std::string &table, const std::string &name, const std::string &difficulty)
{
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.size() < 2 || w[1] != name)
            continue;
        const auto at = std::find(w.begin(), w.end(), difficulty);
        if (at == w.end())
            continue;
        row r;
        r.line = line;
        size_t i = static_cast<size_t>(at - w.begin()) + 1;
        if (i + 2 + 2 * PLAYERS > w.size())
            return r;
        r.clock = std::stoi(w[i++]);
        r.quota = std::stoi(w[i++]);
        for (int p = 0; p < PLAYERS; ++p, i += 2) {  // blocks[*] and the seconds needed
            r.got.push_back(std::stoi(w[i]));
            r.required.push_back(w[i].back() == '*');
        }
        return r;
    }
    return {};
}

TEST(LevelsCheck, WinnableLevelsPassForEveryPlayerThatMustWinThem)
{
    scratch_dir dir;
    const result r = check(fixtures + "01-easy-win.lvl " + fixtures + "26-capped.lvl");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The file name gives the level number: level 26 holds hard at 21, and a
    // beginner must win only the first five levels on easy.
    const struct {
        std::string name;
        std::vector<int> clocks, quotas;
        bool beginner_on_easy;
    } cases[] = {
        {"01-easy-win.lvl", {10, 8, 6}, {6, 8, 10}, true},
        {"26-capped.lvl", {25, 20, 16}, {15, 20, 21}, false},
    };
    for (const auto &c : cases) {
        for (int d = 0; d < 3; ++d) {
            SCOPED_TRACE(c.name + " " + difficulties[d]);
            const row line = row_of(r.out, c.name, difficulties[d]);
            ASSERT_EQ(line.got.size(), size_t{PLAYERS}) << r.out;
            EXPECT_NE(line.line.find(" ok"), std::string::npos) << line.line;
            EXPECT_EQ(line.clock, c.clocks[d]);
            EXPECT_EQ(line.quota, c.quotas[d]);
            const bool must[PLAYERS] = {true, d == 0 && c.beginner_on_easy, d < 2, d == 2};
            for (int p = 0; p < PLAYERS; ++p) {
                EXPECT_EQ(line.required[p], must[p]) << "player " << p;
                if (must[p]) {
                    EXPECT_GE(line.got[p], line.quota) << "player " << p;
                }
                EXPECT_LE(line.got[p], 2 * 27);  // no block is counted more than twice
            }
        }
    }
}

TEST(LevelsCheck, ALevelOnlyTheGreedyPlayerCanWinFails)
{
    scratch_dir dir;
    // Two idle seconds: the greedy player wins in the first, no person makes
    // the first swap in time.
    const result r = check(fixtures + "02-no-time-to-think.lvl");
    EXPECT_EQ(r.status, 1);
    const char *const reasons[] = {"FAIL: beginner, human short", "FAIL: human short",
                                   "FAIL: fast short"};
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(difficulties[d]);
        const row line = row_of(r.out, "02-no-time-to-think.lvl", difficulties[d]);
        ASSERT_EQ(line.got.size(), size_t{PLAYERS}) << r.out;
        EXPECT_GE(line.got[GREEDY], line.quota);
        EXPECT_NE(line.line.find(reasons[d]), std::string::npos) << line.line;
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
         "short; a quota above 24 asks more than its 12 destroyable blocks"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // A sound level beside it does not hide the failure.
        const result r = check(fixtures + "01-easy-win.lvl " + fixtures + c.file);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(row_of(r.out, "01-easy-win.lvl", "hard").line.find(" ok"), std::string::npos)
            << r.out;
        std::istringstream in(r.out);
        int lines = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find(" " + c.file + " ") != std::string::npos) {
                lines++;
                EXPECT_NE(line.find(c.reason), std::string::npos) << line;
            }
        EXPECT_GE(lines, 1) << r.out;
    }
}

TEST(LevelsCheck, MalformedLevelsAreNamedByFileAndLine)
{
    scratch_dir dir;
    const std::string bad = fixtures + "bad-cell.lvl";
    result r = check(fixtures + "01-easy-win.lvl " + bad);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, bad + ":7: cell 'x' is not '.' or a kind from 0 to 8\n");
    EXPECT_NE(row_of(r.out, "01-easy-win.lvl", "easy").line, "");  // the others are still checked

    std::ofstream("cut.dat") << "not a level file";
    r = check("cut.dat");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("cut.dat: ", 0), 0u) << r.err;
}

}  // namespace
