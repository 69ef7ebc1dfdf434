// kestrix-levels as a process: build and dump round trips, and errors that
// name the file and line.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <vector>

#include "data_scratch.h"

namespace {

const std::string tool = std::string(KESTRIX_BINARY_DIR) + "/kestrix-levels";
const std::string fixtures = std::string(KESTRIX_FIXTURES) + "/levels/";

struct result {
    int status;
    std::string out, err;
};

// The command goes through the shell, which splits args at spaces; paths are not quoted, so one
// with a space would arrive as two arguments. Output lands in out.txt and err.txt in the current
// folder, and each call overwrites the last one's, so the texts are read into the result at once.
// A status of -1 means no normal exit and matches no status a test expects.
result run(const std::string &args)
{
    const int raw = std::system((tool + " " + args + " >out.txt 2>err.txt").c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file("out.txt"), read_file("err.txt")};
}

// A folder that cannot be opened gives an empty list, not an error, so a caller has to check for
// that itself.
std::vector<std::string> level_files(const std::string &dir)
{
    std::vector<std::string> files;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            const std::string name = e->d_name;
            // The length test comes first: it keeps size() - 4 from wrapping below zero on short
            // names, and it leaves out a file called just ".lvl".
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lvl") == 0)
                files.push_back(dir + "/" + name);
        }
        closedir(d);
    }
    // readdir promises no order, and the order here decides the level numbers. Names compare
    // character by character, so "10-x.lvl" would come before "2-x.lvl"; numbers need leading
    // zeros.
    std::sort(files.begin(), files.end());
    return files;
}

// A source without its comment lines: what dump gives back for it.
std::string without_comments(const std::string &text)
{
    std::string out, line;
    for (char c : text) {
        line += c;
        if (c == '\n') {
            // A line is judged only once its newline has arrived, so line[0] exists even for an
            // empty one. Only a '#' in the first column drops it: "# a\nsize 2\n" becomes "size
            // 2\n". Text after the last newline is lost.
            if (line[0] != '#')
                out += line;
            line.clear();
        }
    }
    return out;
}

TEST(LevelsTool, BuildThenDumpGivesTheCanonicalSources)
{
    scratch_dir dir;
    result r = run("build out.dat " + fixtures + "a-tiny.lvl " + fixtures + "b-small.lvl " +
                   fixtures + "c-comments.lvl");
    ASSERT_EQ(r.status, 0) << r.err;
    r = run("dump out.dat");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, read_file(fixtures + "expected-dump.txt"));
}

TEST(LevelsTool, ShippedLevelsRoundTripExactly)
{
    scratch_dir dir;
    const auto files = level_files(std::string(KESTRIX_SOURCE_DIR) + "/content/levels");
    ASSERT_FALSE(files.empty());
    // Arguments and expected text grow in the same loop, so the file at index 0 is both built
    // first and headed "# level 1". The comparison is exact, so a shipped source must already be
    // spaced and ordered as dump prints it.
    std::string args = "build out.dat", expected;
    for (size_t i = 0; i < files.size(); i++) {
        args += " " + files[i];
        expected += "# level " + std::to_string(i + 1) + "\n" + without_comments(read_file(files[i]));
    }
    result r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    r = run("dump out.dat");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
    // The file the build put into data/ holds the same levels.
    r = run("dump " + std::string(KESTRIX_BUILT_DATA_DIR) + "/level.dat");
    EXPECT_EQ(r.out, expected);
}

TEST(LevelsTool, MalformedSourcesStopTheBuildWithFileAndLine)
{
    scratch_dir dir;
    // Each message starts at the colon, to be joined to the file's path; a file that cannot be
    // read has no line number to give.
    const struct {
        std::string file, message;
    } cases[] = {
        {fixtures + "bad/quota-too-big.lvl", ":4: 'quota' must be a number from 1 to 102"},
        {fixtures + "bad/quota-zero.lvl", ":4: 'quota' must be a number from 1 to 102"},
        {fixtures + "bad/clock-too-big.lvl", ":3: 'clock' must be a number from 0 to 127"},
        {fixtures + "bad/short-row.lvl", ":6: row has 1 cells, expected 2"},
        {fixtures + "missing.lvl", ": cannot be read"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // The sound level goes first, so the build meets the bad one after it has already accepted
        // a level.
        result r = run("build out.dat " + fixtures + "a-tiny.lvl " + c.file);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.file + c.message + "\n");
        EXPECT_FALSE(std::ifstream("out.dat").good());  // nothing half-written
    }
}

// The checker and the simulator read sources with the same parser as the
// build: what the build refuses, they refuse with the same file and line.
TEST(LevelsTool, TheCheckerAndTheSimulatorRefuseWhatTheBuildRefuses)
{
    scratch_dir dir;
    const std::string sim = std::string(KESTRIX_BINARY_DIR) + "/kestrix-sim";
    const struct {
        std::string file, message;
    } cases[] = {
        {fixtures + "bad/quota-zero.lvl", ":4: 'quota' must be a number from 1 to 102"},
        {fixtures + "bad/clock-too-big.lvl", ":3: 'clock' must be a number from 0 to 127"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        result r = run("check " + c.file);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.file + c.message + "\n");
        // run() always starts the levels tool, so the simulator gets its own command. With
        // /dev/null as its input it cannot sit waiting for commands.
        const int raw = std::system((sim + " " + c.file + " </dev/null >out.txt 2>err.txt").c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
        EXPECT_EQ(read_file("err.txt"), "kestrix-sim: " + c.file + c.message + "\n");
    }
}

TEST(LevelsTool, DumpRefusesWhatIsNotALevelFile)
{
    scratch_dir dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool opens the file.
    std::ofstream("junk.dat") << "size 3\n";
    const std::string system_dat = std::string(KESTRIX_BUILT_DATA_DIR) + "/system.dat";
    for (const std::string &file : {std::string("none.dat"), std::string("junk.dat"), system_dat}) {
        SCOPED_TRACE(file);
        result r = run("dump " + file);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        // Searching back from position 0 can match only at the start: the message must begin with
        // the file's name, the rest is left open.
        EXPECT_EQ(r.err.rfind(file + ": ", 0), 0u) << r.err;
    }
    // An unknown command has a status of its own, 2, apart from the 1 for bad input.
    EXPECT_EQ(run("frobnicate x").status, 2);
}

}  // namespace
