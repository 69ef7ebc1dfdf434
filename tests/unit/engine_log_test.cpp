#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "log_capture.h"
#include "program_state.h"

namespace {

// Starts from the global records of a new process.
struct Log : kx::fresh_state_test {};

TEST_F(Log, LineHasTheLevelAndTheText)
{
    log_capture log;
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Settings %s", "loaded");
    mwk_log(MWK_LOG_ERROR, MWK_NODEBUG, "Unable to load %s", "level.dat");  // no core: no box
    EXPECT_EQ(log.text(), "0: Settings loaded\n1: Unable to load level.dat\n");
}

TEST_F(Log, PercentSignsInArgumentsAreWrittenUnchanged)
{
    log_capture log;
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s", "100%d %s done");
    EXPECT_EQ(log.text(), "0: 100%d %s done\n");
}

TEST_F(Log, LongMessagesAreCutAt1023Characters)
{
    log_capture log;
    const std::string huge(3000, 'x');
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s", huge.c_str());
    const std::string written = log.text();
    EXPECT_EQ(written.size(), 1023u);           // the whole line, cut, without its newline
    EXPECT_EQ(written.substr(0, 3), "0: ");
    EXPECT_EQ(written.back(), 'x');
}

// A game killed by a signal or a power cut has no chance to flush the file:
// every line must be in the file as soon as it is logged.
TEST_F(Log, EachLineReachesTheFileAtOnce)
{
    char path[] = "/tmp/kestrix-log-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::FILE *saved = mwk_system.log;
    mwk_system.log = std::fopen(path, "at");
    ASSERT_NE(mwk_system.log, nullptr);
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Settings loaded");
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Settings applied");

    std::ifstream in(path);  // read beside the open file, which is not flushed or closed
    std::stringstream seen;
    seen << in.rdbuf();
    std::fclose(mwk_system.log);
    mwk_system.log = saved;
    std::remove(path);
    EXPECT_EQ(seen.str(), "0: Settings loaded\n0: Settings applied\n");
}

TEST_F(Log, NothingIsWrittenWithoutALogFile)
{
    mwk_system.log = nullptr;
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "dropped");  // must not crash
    SUCCEED();
}

TEST_F(Log, DebugRecordCopiesAndCutsItsTexts)
{
    const std::string long_text(300, 'y');
    mwk_debugdata d = mwk_debugdata_inject("first", long_text.c_str(), 42);
    EXPECT_STREQ(d.text1, "first");
    EXPECT_EQ(std::string(d.text2), long_text.substr(0, 127));
    EXPECT_EQ(d.line, 42);
}

// Starts from the global records of a new process.
struct LogDeathTest : kx::fresh_state_test {};

TEST_F(LogDeathTest, FatalWritesBothLinesAndEndsWithStatusOne)
{
    EXPECT_EXIT(
        {
            std::FILE *f = std::fopen("fatal-test.log", "w");
            mwk_system.log = f;
            mwk_log(MWK_LOG_FATAL, MWK_NODEBUG, "Unable to initialize timers");
        },
        ::testing::ExitedWithCode(1), "Unable to initialize timers");
    std::FILE *f = std::fopen("fatal-test.log", "r");
    ASSERT_NE(f, nullptr);
    char buf[512] = {};
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    std::remove("fatal-test.log");
    EXPECT_EQ(std::string(buf, n),
              "2: Unable to initialize timers\n"
              "1: Fatal error encountered, program termination necessary\n"
              "0: Shutdown requested\n");
}

}  // namespace
