#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "flow/globals.h"
#include "hiscore/hiscore.h"
#include "program_state.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in its own scratch folder with a user/ directory; packed
// files need only Allegro's file layer, no display.
class Hiscore : public kx::fresh_state_test {
protected:
    void SetUp() override
    {
        kx::fresh_state_test::SetUp();
        dir_ = fs::temp_directory_path() / ("kestrix-hiscore-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "user");
        old_ = fs::current_path();
        fs::current_path(dir_);
        install_allegro(SYSTEM_NONE, &errno, atexit);
        hiscore_set_defaults();
    }
    void TearDown() override
    {
        allegro_exit();
        fs::current_path(old_);
        fs::remove_all(dir_);
        kx::fresh_state_test::TearDown();
    }
    void add(uint32_t score, int32_t level, const char *name)
    {
        std::memset(hien, 0, sizeof hien);
        std::snprintf(hien, sizeof hien, "%s", name);
        hiscore_add(score, level);
    }
    fs::path dir_, old_;
};

TEST_F(Hiscore, DefaultsAndTheQualifyingTest)
{
    const uint32_t scores[] = {250000, 225000, 200000, 175000, 150000};
    for (int i = 0; i < HISCORE_COUNT; ++i) {
        EXPECT_EQ(hiscore_entries[i].score, scores[i]);
        EXPECT_EQ(hiscore_entries[i].level, 20 - 2 * i);
        EXPECT_STREQ(hiscore_entries[i].name, "Morwick");
    }
    EXPECT_EQ(hiscore_new(150000), 0);
    EXPECT_EQ(hiscore_new(150001), 1);
}

TEST_F(Hiscore, InsertionOrderTable)
{
    add(150001, 3, "LOW");
    EXPECT_EQ(hiscore_entries[4].score, 150001u);
    EXPECT_STREQ(hiscore_entries[4].name, "LOW");

    hiscore_set_defaults();
    add(225000, 7, "TIE");  // equal to entry 1: the older entry stays above
    EXPECT_STREQ(hiscore_entries[1].name, "Morwick");
    EXPECT_STREQ(hiscore_entries[2].name, "TIE");
    EXPECT_EQ(hiscore_entries[3].score, 200000u);
    EXPECT_EQ(hiscore_entries[4].score, 175000u);

    hiscore_set_defaults();
    add(999999, 35, "TOP");
    EXPECT_STREQ(hiscore_entries[0].name, "TOP");
    EXPECT_EQ(hiscore_entries[0].level, 35);
    EXPECT_EQ(hiscore_entries[1].score, 250000u);
    EXPECT_EQ(hiscore_entries[4].score, 175000u);

    hiscore_set_defaults();
    add(100, 1, "NOPE");
    EXPECT_EQ(hiscore_entries[4].score, 150000u);
}

TEST_F(Hiscore, FileRoundTripKeepsANineLetterName)
{
    add(300000, 12, "ABCDEFGHI");
    ASSERT_EQ(hiscore_save(), 1);
    hiscore_set_defaults();
    ASSERT_EQ(hiscore_read(), 1);
    EXPECT_EQ(hiscore_entries[0].score, 300000u);
    EXPECT_EQ(hiscore_entries[0].level, 12);
    EXPECT_STREQ(hiscore_entries[0].name, "ABCDEFGHI");
    EXPECT_EQ(hiscore_entries[4].score, 175000u);
}

TEST_F(Hiscore, FileThatIsNotPackedKeepsTheDefaults)
{
    std::ofstream("user/hiscore.dat") << "this is not a packed file at all";
    EXPECT_EQ(hiscore_read(), 0);
    EXPECT_EQ(hiscore_entries[0].score, 250000u);
}

TEST_F(Hiscore, MissingFileKeepsTheDefaults)
{
    EXPECT_EQ(hiscore_read(), 0);
    EXPECT_EQ(hiscore_entries[2].score, 200000u);
}

TEST_F(Hiscore, FileThatEndsEarlyFillsWhatItHolds)
{
    // One whole record and half of the next: score and level of entry 1.
    PACKFILE *f = pack_fopen(HISCORE_FILE, F_WRITE_PACKED);
    ASSERT_NE(f, nullptr);
    pack_iputl(7, f);
    pack_iputl(2, f);
    pack_fwrite("SHORTNAME", 10, f);
    pack_iputl(8, f);
    pack_iputl(3, f);
    pack_fclose(f);

    EXPECT_EQ(hiscore_read(), 1);
    EXPECT_EQ(hiscore_entries[0].score, 7u);
    EXPECT_STREQ(hiscore_entries[0].name, "SHORTNAME");
    EXPECT_EQ(hiscore_entries[1].score, 8u);
    EXPECT_EQ(hiscore_entries[1].level, 3);
    EXPECT_STREQ(hiscore_entries[1].name, "Morwick");
    EXPECT_EQ(hiscore_entries[2].score, 200000u);
}

TEST_F(Hiscore, AnUnterminatedNameIsCutAtItsTenthByte)
{
    PACKFILE *f = pack_fopen(HISCORE_FILE, F_WRITE_PACKED);
    ASSERT_NE(f, nullptr);
    pack_iputl(1, f);
    pack_iputl(1, f);
    pack_fwrite("0123456789", 10, f);
    pack_fclose(f);
    EXPECT_EQ(hiscore_read(), 1);
    EXPECT_STREQ(hiscore_entries[0].name, "012345678");
}

TEST_F(Hiscore, SaveReplacesTheFileOnlyWhenTheNewTableIsWhole)
{
    add(400000, 9, "FIRST");
    ASSERT_EQ(hiscore_save(), 1);
    EXPECT_FALSE(fs::exists("user/hiscore.dat.new"));

    // A full disk: the new table cannot be written, and the old file stays.
    fs::create_symlink("/dev/full", "user/hiscore.dat.new");
    add(500000, 10, "SECOND");
    EXPECT_EQ(hiscore_save(), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status("user/hiscore.dat.new")));
    hiscore_set_defaults();
    ASSERT_EQ(hiscore_read(), 1);
    EXPECT_STREQ(hiscore_entries[0].name, "FIRST");
    EXPECT_EQ(hiscore_entries[0].score, 400000u);
}

TEST_F(Hiscore, SaveFailsWithoutTheUserDirectory)
{
    fs::remove_all("user");
    EXPECT_EQ(hiscore_save(), 0);
}

}  // namespace
