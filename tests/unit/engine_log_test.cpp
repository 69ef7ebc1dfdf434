#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/paths.h"
#include "log_capture.h"
#include "program_state.h"
#include "unit/file_faults.h"

namespace {

std::string file_text(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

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

// The log folder of a test of its own, and standard error caught in a pipe
// (which no file size limit touches).
class LogFiles : public kx::fresh_state_test {
protected:
    void SetUp() override
    {
        kx::fresh_state_test::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("kestrix-log-files-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        mwk_paths.log = dir_.string();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir_);
        kx::fresh_state_test::TearDown();
    }
    void catch_standard_error()
    {
        ASSERT_EQ(pipe(pipe_), 0);
        std::fflush(stderr);
        saved_stderr_ = dup(2);
        dup2(pipe_[1], 2);
        close(pipe_[1]);
    }
    std::string standard_error()
    {
        std::fflush(stderr);
        dup2(saved_stderr_, 2);
        close(saved_stderr_);
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(pipe_[0], buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<size_t>(n));
        close(pipe_[0]);
        return text;
    }
    std::string in_dir(const char *name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
    int pipe_[2] = {-1, -1};
    int saved_stderr_ = -1;
};

// A second copy of the game running in the same folder logs to a file of its
// own and leaves the first one's log as it is; a log no copy holds any more
// is emptied by the next start. Copies beyond the last log get none.
TEST_F(LogFiles, EachCopyOfTheGameRunningLogsToAFileOfItsOwn)
{
    std::string why;
    int copy = 0;
    std::FILE *first = mwk_log_open(&copy, &why);
    ASSERT_NE(first, nullptr) << why;
    EXPECT_EQ(copy, 1);
    EXPECT_EQ(mwk_log_path(), in_dir("kestrix.log"));
    std::fputs("0: the first copy\n", first);
    std::fflush(first);

    std::FILE *second = mwk_log_open(&copy, &why);
    ASSERT_NE(second, nullptr) << why;
    EXPECT_EQ(copy, 2);
    EXPECT_EQ(mwk_log_path(), in_dir("kestrix-2.log"));
    EXPECT_EQ(file_text(in_dir("kestrix.log")), "0: the first copy\n");

    std::fclose(first);
    std::FILE *third = mwk_log_open(&copy, &why);
    ASSERT_NE(third, nullptr) << why;
    EXPECT_EQ(copy, 1) << "the first log is free again";
    EXPECT_EQ(file_text(in_dir("kestrix.log")), "");

    std::vector<std::FILE *> more;
    for (int n = 3; n <= MWK_LOG_COPIES; ++n) {
        more.push_back(mwk_log_open(&copy, &why));
        ASSERT_NE(more.back(), nullptr) << why;
        EXPECT_EQ(copy, n);
    }
    EXPECT_EQ(mwk_log_open(&copy, &why), nullptr);
    EXPECT_EQ(why, "every log of a copy of the game is in use");
    for (std::FILE *f : more)
        std::fclose(f);
    std::fclose(second);
    std::fclose(third);
}

// The disk fills after the first line: that line stays in the file, and the
// log goes on, whole lines in order, on standard error, saying why.
TEST_F(LogFiles, ALogThatCannotBeWrittenGoesOnToStandardError)
{
    std::string why;
    int copy = 0;
    mwk_system.log = mwk_log_open(&copy, &why);
    ASSERT_NE(mwk_system.log, nullptr) << why;
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Settings loaded");
    catch_standard_error();
    {
        kx::file_size_limit full(std::filesystem::file_size(in_dir("kestrix.log")));
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Settings saved");
        mwk_log(MWK_LOG_ERROR, MWK_NODEBUG, "Unable to save highscores");
        mwk_log_close();
    }
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "after the log is closed: dropped");
    EXPECT_EQ(standard_error(), "0: " + in_dir("kestrix.log") +
                                    " cannot be written (File too large), the log goes on here\n"
                                    "0: Settings saved\n"
                                    "1: Unable to save highscores\n"
                                    "0: Subsystem 0 deinitialized successfully\n"
                                    "0: Logging facilities deinitializing, have a happy day!\n");
    EXPECT_EQ(file_text(in_dir("kestrix.log")), "0: Settings loaded\n");
    EXPECT_EQ(mwk_system.log, nullptr);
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
