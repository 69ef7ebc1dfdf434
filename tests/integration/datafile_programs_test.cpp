// Forged data files given to the real programs: the game ends its start
// through the fatal path of a resource file that cannot be loaded, and
// kestrix-levels and kestrix-sim report a level file they cannot read. None
// of them crashes.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile_forge.h"
#include "support/harness.h"

namespace {

using forge::bytes;

const int32_t DATA = DAT_ID('D', 'A', 'T', 'A');

// Each of these crashed Allegro's loader behind the old check.
struct forged {
    const char *what;
    bytes object;  // put where a picture, or the first level, belongs
    bool font;     // put where the font belongs instead
};

std::vector<forged> forged_objects()
{
    bytes rle;
    forge::put16(rle, 32);
    forge::put16(rle, 64);
    forge::put16(rle, 64);
    forge::put32(rle, 4);
    forge::put32(rle, 0);
    bytes overlong{1, 2, 3};
    for (uint32_t word : {0xFFFFFFFFu, 0u, 0u})  // the end marker, met inside the data
        forge::put32(overlong, word);
    return {
        {"the end marker as a type", forge::object(DAT_END, 0, 0, {}), false},
        {"a forged RLE sprite", forge::stored(DAT_RLE_SPRITE, rle), false},
        {"sizes that differ", forge::object(DATA, static_cast<int32_t>(overlong.size()), 3, overlong), false},
    };
}

class ForgedDataFiles : public testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0); }
};

TEST_F(ForgedDataFiles, TheGameEndsItsStartAsWithAResourceFileItCannotLoad)
{
    const bytes picture = forge::stored(DAT_BITMAP, forge::bitmap(4, 4));
    std::vector<forged> cases = forged_objects();
    // A glyph wider than any texture: Allegro reads it, and AllegroGL's
    // conversion of the font then crashed the OpenGL driver.
    cases.push_back({"a glyph wider than any texture",
                     forge::stored(DAT_FONT, forge::font({forge::font_range(1, 32, 32, 17000, 1),
                                                          forge::font_range(1, 33, 126, 8, 12)})),
                     true});
    for (const forged &f : cases) {
        SCOPED_TRACE(f.what);
        kx::sandbox box("forged-system");
        box.write_config("[Video]\nWidth = 640\nHeight = 480\nFullscreen = 0\nDepth = 32\n");
        const bytes file = forge::datafile({f.font ? f.object : forge::stored(DAT_FONT, forge::font()),
                                            picture, picture, f.font ? picture : f.object});
        ASSERT_TRUE(forge::write(box.path("data/system.dat"), KESTRIX_SYSTEM_PASSWORD, file));
        // The address space laid out alike on every run, so that a stray
        // read that may miss or hit a mapping does the same each time.
        const kx::run_result r = box.run("/usr/bin/setarch", {"x86_64", "-R", kx::game_binary()});
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.status, 1);
        const std::string log = box.log();
        EXPECT_NE(log.find("1: Unable to load system.dat\n"
                           "0: Failed to initialize subsystem 10 (return code 0)\n"
                           "2: Unable to initialize Zorvane Kestrix II\n"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("0: Logging facilities deinitializing, have a happy day!"), std::string::npos);
    }
}

TEST_F(ForgedDataFiles, TheLevelToolsReportALevelFileTheyCannotRead)
{
    kx::sandbox box("forged-levels");
    const std::string level_file = box.path("forged.dat");
    for (const forged &f : forged_objects()) {
        SCOPED_TRACE(f.what);
        const bytes file = forge::datafile({forge::stored(DATA, {1}), f.object});
        ASSERT_TRUE(forge::write(level_file, KESTRIX_LEVEL_PASSWORD, file));
        const std::string refused =
            level_file + ": cannot be read (missing, not a level file, or another password)";
        for (const char *command : {"check", "dump"}) {
            SCOPED_TRACE(command);
            const kx::run_result r = box.run(kx::binary_dir() + "/kestrix-levels", {command, level_file});
            ASSERT_FALSE(r.timed_out);
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find(refused), std::string::npos) << r.err;
        }
        const kx::run_result r = box.run(kx::binary_dir() + "/kestrix-sim", {level_file}, 30.0, "state\n");
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(refused), std::string::npos) << r.err;
    }
}

}  // namespace
