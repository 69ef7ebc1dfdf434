/*
 * Checks how settings are corrected, copied and overridden from the command line. The tests start
 * from mwk_settings_defaults() and change what they examine. mwk_settings_validate() then corrects
 * the record in place against a desktop and logs what it rejects, while mwk_args_parse() writes
 * the words gathered by mwk_system_add_args() into the record without checking their range. The
 * word list hangs on the global mwk_system.args, so each command line test empties it before
 * adding words and removes them at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/settings.h"
#include "engine/system.h"
#include "log_capture.h"
#include "program_state.h"

namespace {

// The leading 1 marks the desktop as readable; the unreadable one further down has 0 there. The
// other numbers are what a setting of -1 turns into: width 1024, height 768, depth 32.
const mwk_desktop desktop_1024 = {1, 1024, 768, 32};

mwk_settings defaults()
{
    mwk_settings s;
    mwk_settings_defaults(&s);
    return s;
}

// The pointer to member lets one loop set and read back whichever setting a row names. The message
// is dereferenced to see whether it is empty, so it must not be null.
struct validation_case {
    const char *what;
    int32_t mwk_settings::*field;
    int32_t given;
    int32_t expected;
    const char *message;  // "" for no message
};

// Starts from the global records of a new process.
struct Settings : kx::fresh_state_test {};

// For width, height and depth, -1 asks for the desktop's value and passes without a message,
// whereas in the settings with a minimum of 0 it is out of range. Volumes are the quiet exception:
// 300 becomes 255 and -4 becomes 0 with nothing logged.
TEST_F(Settings, ValidationBoundariesTable)
{
    const validation_case cases[] = {
        {"width 319", &mwk_settings::width, 319, 640, "0: Invalid screen width, reverting to 640 (319)"},
        {"width 320", &mwk_settings::width, 320, 320, ""},
        {"width 1 (from -width=-1)", &mwk_settings::width, 1, 640, "0: Invalid screen width, reverting to 640 (1)"},
        {"width -1", &mwk_settings::width, -1, 1024, ""},
        {"width 16384", &mwk_settings::width, 16384, 16384, ""},
        {"width 64000", &mwk_settings::width, 64000, 640, "0: Invalid screen width, reverting to 640 (64000)"},
        {"height 239", &mwk_settings::height, 239, 480, "0: Invalid screen height, reverting to 480 (239)"},
        {"height 240", &mwk_settings::height, 240, 240, ""},
        {"height -1", &mwk_settings::height, -1, 768, ""},
        {"height 48000", &mwk_settings::height, 48000, 480, "0: Invalid screen height, reverting to 480 (48000)"},
        {"depth 24", &mwk_settings::depth, 24, 16, "0: Invalid screen bit depth, reverting to 16 (24)"},
        {"depth 32", &mwk_settings::depth, 32, 32, ""},
        {"depth -1", &mwk_settings::depth, -1, 32, ""},
        {"fullscreen 2", &mwk_settings::fullscreen, 2, 1, "0: Invalid screen mode, reverting to 1 (2)"},
        {"fullscreen 0", &mwk_settings::fullscreen, 0, 0, ""},
        {"detail -3", &mwk_settings::detail, -3, 0, "0: Invalid detail setting, reverting to minimum - 0 (-3)"},
        {"detail 5", &mwk_settings::detail, 5, 1, "0: Invalid detail setting, reverting to maximum - 1 (5)"},
        {"task 7", &mwk_settings::aggressive_task, 7, 2, "0: Invalid task timing setting, reverting to maximum - 2 (7)"},
        {"task -1", &mwk_settings::aggressive_task, -1, 0, "0: Invalid task timing setting, reverting to minimum - 0 (-1)"},
        {"flushing 3", &mwk_settings::resource_flushing, 3, 1, "0: Invalid resource flushing setting, reverting to maximum - 1 (3)"},
        {"flushing -2", &mwk_settings::resource_flushing, -2, 0, "0: Invalid resource flushing setting, reverting to minimum - 0 (-2)"},
        {"statistics 9", &mwk_settings::statistics, 9, 1, "0: Invalid statistics setting, reverting to maximum - 1 (9)"},
        {"statistics -9", &mwk_settings::statistics, -9, 0, "0: Invalid statistics setting, reverting to minimum - 0 (-9)"},
        {"block symbols 2", &mwk_settings::block_symbols, 2, 1, "0: Invalid block symbols setting, reverting to maximum - 1 (2)"},
        {"block symbols -1", &mwk_settings::block_symbols, -1, 0, "0: Invalid block symbols setting, reverting to minimum - 0 (-1)"},
        {"block symbols 1", &mwk_settings::block_symbols, 1, 1, ""},
        {"music 300", &mwk_settings::music, 300, 255, ""},
        {"music -4", &mwk_settings::music, -4, 0, ""},
        {"sfx 256", &mwk_settings::sfx, 256, 255, ""},
    };
    for (const validation_case &c : cases) {
        // A new capture for each row keeps the lines of one row out of the next.
        log_capture log;
        // Since at most one line is expected, the untouched defaults have to pass validation
        // silently on this desktop. A new default that is out of range would make all rows fail.
        mwk_settings s = defaults();
        s.*c.field = c.given;
        mwk_settings_validate(&s, &desktop_1024);
        EXPECT_EQ(s.*c.field, c.expected) << c.what;
        std::vector<std::string> expected_lines;
        // A row without a message leaves the list empty, so the comparison below also proves that
        // nothing was logged.
        if (*c.message)
            expected_lines.push_back(c.message);
        EXPECT_EQ(log.lines(), expected_lines) << c.what;
    }
}

TEST_F(Settings, UnreadableDesktopFallsBackTo640By480)
{
    log_capture log;
    // The depth is filled in although the size is unknown. The default depth of -1 first takes
    // over this 24, which is then rejected like a configured 24 and becomes 16.
    const mwk_desktop unknown = {0, 0, 0, 24};
    mwk_settings s = defaults();
    mwk_settings_validate(&s, &unknown);
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 480);
    EXPECT_EQ(s.depth, 16);  // a 24-bit desktop is replaced by 16
    // The order matters in this comparison: the depth is reported before the width and the height.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "0: Invalid screen bit depth, reverting to 16 (24)",
                               "0: Unable to autodetect screen width, reverting to 640",
                               "0: Unable to autodetect screen height, reverting to 480",
                           }));
}

TEST_F(Settings, ControlCodesAreNotValidated)
{
    log_capture log;
    mwk_settings s = defaults();
    // An arbitrary code, to show that validation leaves the controls as they are.
    s.controls[3] = 12345;
    mwk_settings_validate(&s, &desktop_1024);
    EXPECT_EQ(s.controls[3], 12345);
}

TEST_F(Settings, CopyIgnoresNone)
{
    // b starts zeroed, so a width of 0 after the two calls with a null pointer shows that neither
    // wrote to it.
    mwk_settings a = defaults(), b{};
    mwk_settings_copy(nullptr, &b);
    mwk_settings_copy(&a, nullptr);
    EXPECT_EQ(b.width, 0);
    mwk_settings_copy(&a, &b);
    // A control code from the defaults shows that the copy covers the controls array as well as
    // the screen fields.
    EXPECT_EQ(b.controls[9], 0x10000004);
}

// Starts from the global records of a new process.
struct CommandLine : kx::fresh_state_test {};

TEST_F(CommandLine, FirstOccurrenceWinsAndOddFormsAreIgnored)
{
    const char *argv[] = {"kestrix", "-width=800", "ignored", "-width=1024", "-height=-1",
                          "-depth", "-fullscreen=0", "-depth=16=3", "-colour=3"};
    mwk_system.args = nullptr;
    // The count has to match the array above. Of the nine words, kestrix and ignored have no
    // leading minus, which leaves seven in the list.
    mwk_system_add_args(9, const_cast<char **>(argv));
    EXPECT_EQ(mwk_ll_retrieve_count(mwk_system.args), 7);  // only words starting with '-'
    mwk_settings s = defaults();
    // 0 means that no usage text was asked for. The unknown -colour=3 does not turn this into a
    // failure.
    EXPECT_EQ(mwk_args_parse(mwk_system.args, &s), 0);
    // The words are applied from the last to the first: 1024 is stored, then 800 replaces it.
    EXPECT_EQ(s.width, 800);      // the first occurrence is applied last
    EXPECT_EQ(s.height, 1);       // the minus sign is not a digit
    EXPECT_EQ(s.depth, -1);       // "-depth" without a value and with two '=' are ignored
    EXPECT_EQ(s.fullscreen, 0);
    mwk_system.args = mwk_ll_remove_all(mwk_system.args);
}

// The walk starts at the program name: a program started under a name that
// begins with '-' (as login shells name theirs) has that word in the list too.
TEST_F(CommandLine, TheProgramNameIsWalkedLikeEveryOtherWord)
{
    const char *argv[] = {"-width=800", "kestrix", "-height=600"};
    mwk_system.args = nullptr;
    mwk_system_add_args(3, const_cast<char **>(argv));
    // The first word counts although it stands in the program name's place; kestrix in second
    // place is skipped for lack of a minus.
    EXPECT_EQ(mwk_ll_retrieve_count(mwk_system.args), 2);
    mwk_settings s = defaults();
    EXPECT_EQ(mwk_args_parse(mwk_system.args, &s), 0);
    EXPECT_EQ(s.width, 800);
    EXPECT_EQ(s.height, 600);
    mwk_system.args = mwk_ll_remove_all(mwk_system.args);
}

TEST_F(CommandLine, UsageRequestIsReportedAndItsTextIsExact)
{
    const char *argv[] = {"kestrix", "-?"};
    mwk_system.args = nullptr;
    mwk_system_add_args(2, const_cast<char **>(argv));
    mwk_settings s = defaults();
    // 1 tells the caller that the usage text was requested; parsing does not print it, so it is
    // printed separately below.
    EXPECT_EQ(mwk_args_parse(mwk_system.args, &s), 1);
    mwk_system.args = mwk_ll_remove_all(mwk_system.args);

    // The text is written to a temporary file and read back, because mwk_args_print_usage() needs
    // a stream.
    std::FILE *f = std::tmpfile();
    mwk_args_print_usage(f);
    std::rewind(f);
    char buf[1024] = {};
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buf, n),
              "Zorvane Kestrix II v1.03 (20040718)\n\n"
              "   -width=X              Set window width (ex. 640, 480)\n"
              "   -height=X             Set window height (ex. 320, 240)\n"
              "   -depth=X              Set window bit depth (ex. 16, 32)\n"
              "   -fullscreen=X         Set window fullscreen (0=no, 1=yes)\n"
              "\n");
}

}  // namespace
