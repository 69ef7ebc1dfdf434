// The level loader: difficulty scaling and ceilings, level object checks,
// and zk_load_level's results, log lines and password handling.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data_scratch.h"
#include "datafile_writer.h"
#include "game/game.h"
#include "game/level.h"
#include "game/level_data.h"
#include "program_state.h"

namespace {

struct scale_case {
    int level_no, difficulty, clock_byte, base_quota;
    int clock, quota;
};

TEST(LevelScale, ClockAndQuotaFactorsAndCeilings)
{
    const scale_case cases[] = {
        // the clock byte is the normal clock: 1.25 times on easy, 0.8 on hard,
        // whatever the level number
        {1, 1, 20, 7, 25, 10},  {1, 2, 20, 7, 20, 14},  {1, 3, 20, 7, 16, 17},
        {9, 1, 20, 7, 25, 10},  {10, 3, 20, 7, 16, 17}, {30, 2, 20, 7, 20, 14},
        {35, 3, 20, 7, 16, 17},
        // truncated toward zero, as the quota
        {5, 1, 7, 7, 8, 10},    {5, 3, 7, 7, 5, 17},
        // at least one second on every difficulty, at most the signed byte's 127
        {5, 3, 1, 7, 1, 17},    {5, 1, 0, 7, 1, 10},    {5, 1, 127, 7, 127, 10},
        {5, 3, 255, 7, 127, 17}, {1, 1, 8, 0, 10, 0},
        // ceilings apply after scaling
        {26, 3, 20, 10, 16, 21}, {26, 1, 20, 10, 25, 15}, {28, 2, 20, 6, 20, 12},
        {28, 1, 20, 8, 25, 12},  {28, 3, 20, 5, 16, 12},  {31, 3, 20, 10, 16, 18},
        {31, 1, 20, 12, 25, 18}, {27, 3, 20, 10, 16, 25},
        // the hard factor on the largest base quota the level compiler allows
        {1, 3, 20, 102, 16, 255},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level_no << " difficulty "
                                        << c.difficulty << " clock " << c.clock_byte
                                        << " quota " << c.base_quota);
        zk_level_limits l = zk_level_scale(c.level_no, c.difficulty,
                                           static_cast<uint8_t>(c.clock_byte),
                                           static_cast<uint8_t>(c.base_quota));
        EXPECT_EQ(l.clock, c.clock);
        EXPECT_EQ(l.quota, c.quota);
    }
}

TEST(LevelScale, OtherDifficultiesKeepTheLevelsOwnValuesButNotTheCeiling)
{
    EXPECT_EQ(zk_level_scale(5, 0, 200, 40).clock, 200);
    EXPECT_EQ(zk_level_scale(5, 4, 200, 40).quota, 40);
    EXPECT_EQ(zk_level_scale(26, 0, 9, 40).quota, 21);
}

TEST(LevelScale, OversizedBaseQuotaHoldsAtTheByteLimitInsteadOfWrapping)
{
    EXPECT_EQ(zk_level_scale(1, 3, 5, 103).quota, 255);  // 257.5 would wrap to 1
    EXPECT_EQ(zk_level_scale(1, 2, 5, 200).quota, 255);
}

std::vector<uint8_t> level_bytes(uint8_t n, uint8_t clock, uint8_t quota, uint8_t fill)
{
    std::vector<uint8_t> b{n, clock, quota};
    for (int i = 0; i < n * n * n; i++)
        b.push_back(static_cast<uint8_t>((fill + i) % 9));
    return b;
}

TEST(LevelObject, CompleteObjectsOnlyWithKindsUpToEight)
{
    auto ok = level_bytes(3, 5, 7, 1);
    EXPECT_TRUE(zk_level_object_valid(ok.data(), ok.size()));
    EXPECT_TRUE(zk_level_object_valid(ok.data(), ok.size() + 0));
    EXPECT_FALSE(zk_level_object_valid(ok.data(), ok.size() - 1));  // one cell short
    EXPECT_FALSE(zk_level_object_valid(ok.data(), 2));
    EXPECT_FALSE(zk_level_object_valid(nullptr, 0));

    auto bad_kind = ok;
    bad_kind.back() = 9;
    EXPECT_FALSE(zk_level_object_valid(bad_kind.data(), bad_kind.size()));

    const uint8_t empty_cube[] = {0, 5, 7};
    EXPECT_FALSE(zk_level_object_valid(empty_cube, sizeof empty_cube));
    const uint8_t one[] = {1, 5, 7, 8};
    EXPECT_TRUE(zk_level_object_valid(one, sizeof one));
    // A huge N with a short object must be refused without reading past it.
    const uint8_t huge[] = {255, 5, 7, 1, 2, 3};
    EXPECT_FALSE(zk_level_object_valid(huge, sizeof huge));
}

// A level object with `hint` after its cells: its length byte, then the text.
std::vector<uint8_t> with_hint(std::vector<uint8_t> object, const std::string &hint)
{
    object.push_back(static_cast<uint8_t>(hint.size()));
    object.insert(object.end(), hint.begin(), hint.end());
    return object;
}

TEST(LevelObject, AHintAfterTheCellsIsValidatedAndRead)
{
    const auto plain = level_bytes(3, 5, 7, 1);
    const std::string longest(ZK_HINT_MAX, 'x');
    const struct {
        const char *what;
        std::vector<uint8_t> object;
        bool valid;
        std::string hint;
    } cases[] = {
        {"no hint, as every older level file", plain, true, ""},
        {"a hint", with_hint(plain, "First steps: turn a plane."), true, "First steps: turn a plane."},
        {"one character", with_hint(plain, "x"), true, "x"},
        {"the longest", with_hint(plain, longest), true, longest},
        {"printable ASCII at both ends", with_hint(plain, "! ~"), true, "! ~"},
        {"one character too long", with_hint(plain, longest + "x"), false, ""},
        {"a length byte of 0", with_hint(plain, ""), false, ""},
        {"a space at the start", with_hint(plain, " x"), false, ""},
        {"a space at the end", with_hint(plain, "x "), false, ""},
        {"two spaces in a row", with_hint(plain, "x  y"), false, ""},
        {"a control character", with_hint(plain, "x\ty"), false, ""},
        {"a carriage return", with_hint(plain, "x\ry"), false, ""},
        {"DEL", with_hint(plain, "x\x7fy"), false, ""},
        {"a byte above ASCII", with_hint(plain, "caf\xc3\xa9"), false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(zk_level_object_valid(c.object.data(), c.object.size()), c.valid);
        const zk_level_hint_span span = zk_level_object_hint(c.object.data(), c.object.size());
        EXPECT_EQ(std::string(span.text ? span.text : "", span.length), c.hint);
    }
    // The length byte must account for exactly the bytes that follow.
    auto cut = with_hint(plain, "abc");
    cut.pop_back();
    EXPECT_FALSE(zk_level_object_valid(cut.data(), cut.size()));
    auto extra = with_hint(plain, "abc");
    extra.push_back('d');
    EXPECT_FALSE(zk_level_object_valid(extra.data(), extra.size()));
    auto lone_length = plain;
    lone_length.push_back(3);
    EXPECT_FALSE(zk_level_object_valid(lone_length.data(), lone_length.size()));
}

// ---- zk_load_level against level files written in a scratch data/ folder ----

const int32_t data_type = DAT_ID('D', 'A', 'T', 'A');

void write_levels(const std::vector<std::vector<uint8_t>> &levels, int count,
                  const char *password = KESTRIX_LEVEL_PASSWORD)
{
    std::vector<kdat_object> objects{{data_type, {static_cast<uint8_t>(count)}}};
    for (const auto &l : levels)
        objects.push_back({data_type, l});
    std::string error;
    ASSERT_TRUE(kdat_write("data/level.dat", password, objects, &error)) << error;
}

class LoadLevel : public kx::fresh_state_test {
  protected:
    void SetUp() override
    {
        kx::fresh_state_test::SetUp();
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        set_color_depth(32);
        std::memset(static_cast<void *>(&sentinel), 0, sizeof sentinel);
        zk_game.level = &sentinel;
        zk_game.clock = 42;
        zk_game.clock_start = 43;
        zk_game.quota = 44;
        zk_game.difficulty = 2;
    }
    void TearDown() override
    {
        zk_game.level = nullptr;
        kx::fresh_state_test::TearDown();
    }

    void expect_untouched()
    {
        EXPECT_EQ(zk_game.level, &sentinel);
        EXPECT_EQ(zk_game.clock, 42);
        EXPECT_EQ(zk_game.clock_start, 43);
        EXPECT_EQ(zk_game.quota, 44u);
        EXPECT_TRUE(no_packfile_password());
    }

    scratch_dir dir;
    log_capture log;
    zk_level sentinel;
};

TEST_F(LoadLevel, BeyondTheCountReturnsTwoAndChangesNothing)
{
    write_levels({level_bytes(3, 5, 7, 1), level_bytes(2, 5, 7, 1)}, 2);
    EXPECT_EQ(zk_load_level(3), 2);
    expect_untouched();
    EXPECT_EQ(log.text(), "");
}

TEST_F(LoadLevel, UnreadableFilesFailWithTheLevelFileMessage)
{
    // Missing file.
    EXPECT_EQ(zk_load_level(1), 0);
    expect_untouched();
    EXPECT_EQ(log.text(), "1: Unable to load level.dat\n");

    // Another password.
    write_levels({level_bytes(3, 5, 7, 1)}, 1, "notTheRightOne");
    EXPECT_EQ(zk_load_level(1), 0);
    expect_untouched();

    // Not a datafile at all.
    std::ofstream("data/level.dat") << "size 3\nclock 5\n";
    EXPECT_EQ(zk_load_level(1), 0);
    expect_untouched();

    std::string expected;
    for (int i = 0; i < 3; i++)
        expected += "1: Unable to load level.dat\n";
    EXPECT_EQ(log.text(), expected);

    // A real level file cut in half: whether Allegro refuses the file or
    // hands back a short level object, the load fails cleanly.
    write_levels({level_bytes(5, 5, 7, 1)}, 1);
    std::string bytes = read_file("data/level.dat");
    std::ofstream("data/level.dat", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    EXPECT_EQ(zk_load_level(1), 0);
    expect_untouched();
    EXPECT_EQ(log.text().substr(expected.size(), 13), "1: Unable to ");
}

TEST_F(LoadLevel, BrokenLevelObjectsAreRejectedBeforeTheCubeIsReplaced)
{
    auto truncated = level_bytes(3, 5, 7, 1);
    truncated.resize(truncated.size() - 1);
    auto bad_kind = level_bytes(2, 5, 7, 1);
    bad_kind[5] = 9;
    const std::vector<uint8_t> no_cube{0, 5, 7};
    const std::vector<uint8_t> empty{};
    // The count claims five levels, the file holds four objects after it.
    write_levels({truncated, bad_kind, no_cube, empty}, 5);
    for (int index : {1, 2, 3, 4, 0, -1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(zk_load_level(index), 0);
        expect_untouched();
    }
    const std::string line = "1: Unable to set up the requested level\n";
    std::string expected;
    for (int i = 0; i < 6; i++)
        expected += line;
    EXPECT_EQ(log.text(), expected);

    // The fifth level is not in the file at all: as beyond the count.
    EXPECT_EQ(zk_load_level(5), 2);
    expect_untouched();
    EXPECT_EQ(log.text(), expected);
}

TEST_F(LoadLevel, EmptyCountObjectIsAnUnreadableFile)
{
    std::vector<kdat_object> objects{{data_type, {}}};
    std::string error;
    ASSERT_TRUE(kdat_write("data/level.dat", KESTRIX_LEVEL_PASSWORD, objects, &error));
    EXPECT_EQ(zk_load_level(1), 0);
    expect_untouched();
    EXPECT_EQ(log.text(), "1: Unable to load level.dat\n");
}

// The following need the real cube model behind zk_level_setup; with the
// placeholder that cannot allocate a level they are skipped.
bool cube_model_linked()
{
    zk_level *keep = zk_game.level;
    zk_game.level = nullptr;
    const bool ok = zk_level_setup(1) == 1;
    if (ok)
        destroy_zk_level(zk_game.level);
    zk_game.level = keep;
    return ok;
}

TEST_F(LoadLevel, FillsTheCubeAndScalesTheLimits)
{
    if (!cube_model_linked())
        GTEST_SKIP() << "needs the cube model (zk_level_setup)";
    std::vector<uint8_t> two{2, 9, 7, 1, 0, 2, 3, 4, 5, 6, 8};
    const std::vector<uint8_t> one{1, 9, 7, 6};
    write_levels({two, one}, 2);
    zk_game.level = nullptr;
    zk_game.difficulty = 3;
    ASSERT_EQ(zk_load_level(1), 1);
    ASSERT_NE(zk_game.level, nullptr);
    EXPECT_EQ(zk_game.level->size, 2);
    EXPECT_EQ(zk_game.clock, 7);  // 9 x 0.8
    EXPECT_EQ(zk_game.clock_start, 7);
    EXPECT_EQ(zk_game.quota, 17u);
    for (int p = 0; p < 2; p++)
        for (int k = 0; k < 4; k++) {
            const zk_block &b = zk_game.level->planes[p]->blocks[k];
            EXPECT_EQ(b.tex, two[3 + 4 * p + k]);
            EXPECT_EQ(b.dying | b.death_timer | b.fall_dist | b.fall_timer | b.marked, 0);
        }
    EXPECT_STREQ(zk_game.hint, "");
    zk_game.difficulty = 0;
    ASSERT_EQ(zk_load_level(2), 1);  // N = 1: one block from offset 3
    EXPECT_EQ(zk_game.level->size, 1);
    EXPECT_EQ(zk_game.level->planes[0]->blocks[0].tex, 6);
    EXPECT_EQ(zk_game.clock, 9);
    EXPECT_EQ(zk_game.quota, 7u);
    EXPECT_TRUE(no_packfile_password());
    destroy_zk_level(zk_game.level);
}

TEST_F(LoadLevel, HintsComeWithTheirLevelsAndOlderLevelsHaveNone)
{
    if (!cube_model_linked())
        GTEST_SKIP() << "needs the cube model (zk_level_setup)";
    const std::vector<uint8_t> one{1, 9, 7, 6};
    // Level 1 with a hint, level 2 as older files hold it, level 3 with a hint
    // one character too long.
    write_levels({with_hint(one, "Turn a plane."), one, with_hint(one, std::string(ZK_HINT_MAX + 1, 'x'))},
                 3);
    zk_game.level = nullptr;
    ASSERT_EQ(zk_load_level(1), 1);
    EXPECT_STREQ(zk_game.hint, "Turn a plane.");
    ASSERT_EQ(zk_load_level(2), 1);
    EXPECT_STREQ(zk_game.hint, "");
    ASSERT_EQ(zk_load_level(1), 1);
    zk_level *loaded = zk_game.level;
    EXPECT_EQ(zk_load_level(3), 0);
    EXPECT_EQ(log.text(), "1: Unable to set up the requested level\n");
    EXPECT_EQ(zk_game.level, loaded);  // the level before stays, with its hint
    EXPECT_STREQ(zk_game.hint, "Turn a plane.");
    EXPECT_TRUE(no_packfile_password());
    destroy_zk_level(zk_game.level);
}

}  // namespace
