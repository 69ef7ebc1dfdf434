// The mutation sweep: bytes of the data files changed one at a time to a few
// values (0x00, 0xFF, the top bit flipped, one more), each result loaded by
// the real loaders in this process. None may crash; each file is read or is
// refused with the loaders' own failure, and what a read file gives can be
// used as the game uses it.
//
// The files: the real data/level.dat and a copy that Allegro's dat tool packed
// object by object (-c1), every byte; a resource file of the real font and
// three small pictures packed by dat -c1, every byte; and the real
// data/system.dat, one LZSS stream of 125 KB whose every read takes tens of
// milliseconds: every byte that makes a header or size field (of the
// datafile, the font with each of its glyphs, and the pictures) together
// with the flag bytes that lead them, and every 199th byte besides.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "data_scratch.h"
#include "datafile_forge.h"
#include "game/game.h"
#include "game/level.h"
#include "game/level_data.h"
#include "world/resources.h"

namespace {

using forge::bytes;

const std::string real_system = std::string(KESTRIX_BUILT_DATA_DIR) + "/system.dat";
const std::string real_levels = std::string(KESTRIX_BUILT_DATA_DIR) + "/level.dat";
constexpr size_t system_stride = 199;

struct tally {
    int loads = 0, read = 0, refused = 0;
};

class DatafileSweep : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        set_color_depth(32);
        zk_game.level = nullptr;
        zk_game.difficulty = 2;
        ASSERT_EQ(zk_level_setup(2), 1);
    }
    void TearDown() override
    {
        destroy_zk_level(zk_game.level);
        zk_game.level = nullptr;
    }

    // Writes `file` to `path`, then each change of it at `positions` in
    // place (one byte, so the file is never truncated and rewritten), and
    // calls `load`, which answers whether the file was read.
    template <class Load>
    tally sweep(const bytes &file, const char *path, const std::vector<size_t> &positions, Load load)
    {
        tally t;
        std::FILE *f = std::fopen(path, "w+b");
        if (!f || std::fwrite(file.data(), 1, file.size(), f) != file.size()) {
            ADD_FAILURE() << "cannot write " << path;
            if (f)
                std::fclose(f);
            return t;
        }
        for (size_t at : positions) {
            const uint8_t was = file[at];
            std::set<uint8_t> values{0x00, 0xFF, static_cast<uint8_t>(was ^ 0x80),
                                     static_cast<uint8_t>(was + 1)};
            values.erase(was);
            for (uint8_t v : values) {
                put_byte(f, at, v);
                SCOPED_TRACE(testing::Message() << path << " byte " << at << " = " << int{v});
                t.loads++;
                (load(at) ? t.read : t.refused)++;
            }
            put_byte(f, at, was);
        }
        std::fclose(f);
        return t;
    }

    static void put_byte(std::FILE *f, size_t at, uint8_t v)
    {
        std::fseek(f, static_cast<long>(at), SEEK_SET);
        std::fputc(v, f);
        std::fflush(f);
    }

    // zk_load_level on level.dat changed at `at` (a level picked by the
    // position): the level is replaced only when it loaded.
    bool load_level(size_t at)
    {
        zk_level *before = zk_game.level;
        const int result = zk_load_level(1 + static_cast<int>(at % 35));
        EXPECT_TRUE(result >= 0 && result <= 2) << result;
        if (result != 1) {
            EXPECT_EQ(zk_game.level, before);
        }
        return result == 1;
    }

    // zk_init's reading of system.dat; what it gives is used as the game
    // uses it before any OpenGL: the font measures text, pictures are read.
    static bool load_system(size_t)
    {
        DATAFILE *dat = zk_load_system_data();
        if (!dat)
            return false;
        FONT *font = static_cast<FONT *>(dat[0].dat);
        EXPECT_GE(text_length(font, "Hall of Fame and Options!"), 0);
        for (int i = 1; i <= 3; i++) {
            BITMAP *bmp = static_cast<BITMAP *>(dat[i].dat);
            if (bmp->w > 0 && bmp->h > 0)
                getpixel(bmp, bmp->w - 1, bmp->h - 1);
        }
        unload_datafile(dat);
        return true;
    }

    // After a sweep: nothing but the loaders' own failures in the log, and
    // no packfile password left behind.
    void expect_only_failure_lines(const std::vector<std::string> &allowed)
    {
        for (const std::string &line : log.lines())
            ASSERT_NE(std::find(allowed.begin(), allowed.end(), line), allowed.end()) << line;
        EXPECT_TRUE(no_packfile_password());
    }

    scratch_dir dir;
    log_capture log;
};

bytes file_bytes(const std::string &path)
{
    const std::string s = read_file(path);
    return bytes(s.begin(), s.end());
}

std::vector<size_t> every_position(const bytes &file)
{
    std::vector<size_t> all(file.size());
    for (size_t i = 0; i < all.size(); i++)
        all[i] = i;
    return all;
}

void report(const char *what, const tally &t)
{
    std::printf("%s: %d loads, %d read, %d refused\n", what, t.loads, t.read, t.refused);
    EXPECT_EQ(t.read + t.refused, t.loads);
    EXPECT_GT(t.read, 0) << what;
    EXPECT_GT(t.refused, 0) << what;
}

const std::vector<std::string> level_failures = {"1: Unable to load level.dat",
                                                 "1: Unable to set up the requested level"};

TEST_F(DatafileSweep, EveryByteOfTheRealLevelFile)
{
    const bytes file = file_bytes(real_levels);
    const tally t = sweep(file, "data/level.dat", every_position(file), [&](size_t at) { return load_level(at); });
    report("level.dat", t);
    expect_only_failure_lines(level_failures);
}

TEST_F(DatafileSweep, EveryByteOfTheLevelFilePackedObjectByObjectByDat)
{
    copy_file(real_levels, "packed.dat");
    ASSERT_TRUE(forge::rebuild_with_dat("packed.dat", KESTRIX_LEVEL_PASSWORD, "-c1"));
    const bytes file = file_bytes("packed.dat");
    const tally t = sweep(file, "data/level.dat", every_position(file), [&](size_t at) { return load_level(at); });
    report("level.dat, dat -c1", t);
    expect_only_failure_lines(level_failures);
}

// A resource file of the real font and three small pictures, packed object
// by object by dat, at `path`.
bool make_small_resource_file(const char *path)
{
    const bytes stream = forge::read(real_system, KESTRIX_SYSTEM_PASSWORD, true);
    const forge::object_place font = forge::objects_of(stream).at(0);
    if (font.type != DAT_FONT)
        return false;
    const bytes font_bytes(stream.begin() + static_cast<long>(font.data),
                           stream.begin() + static_cast<long>(font.data + font.size));
    const bytes small = forge::datafile({forge::stored(DAT_FONT, font_bytes),
                                         forge::stored(DAT_BITMAP, forge::bitmap(8, 8)),
                                         forge::stored(DAT_BITMAP, forge::bitmap(16, 4)),
                                         forge::stored(DAT_BITMAP, forge::bitmap(4, 16))});
    return forge::write(path, KESTRIX_SYSTEM_PASSWORD, small) &&
           forge::rebuild_with_dat(path, KESTRIX_SYSTEM_PASSWORD, "-c1");
}

TEST_F(DatafileSweep, EveryByteOfAResourceFilePackedObjectByObjectByDat)
{
    ASSERT_TRUE(make_small_resource_file("small.dat"));
    const bytes file = file_bytes("small.dat");
    const tally t = sweep(file, "data/system.dat", every_position(file), load_system);
    report("resource file, dat -c1", t);
    expect_only_failure_lines({});
}

TEST_F(DatafileSweep, RandomChangesOfOneToFourBytesInFilesPackedObjectByObjectByDat)
{
    copy_file(real_levels, "levels.dat");
    ASSERT_TRUE(forge::rebuild_with_dat("levels.dat", KESTRIX_LEVEL_PASSWORD, "-c1"));
    ASSERT_TRUE(make_small_resource_file("small.dat"));
    std::mt19937 random(20040718);
    for (const char *which : {"levels.dat", "small.dat"}) {
        const bool levels = std::string(which) == "levels.dat";
        const char *path = levels ? "data/level.dat" : "data/system.dat";
        const bytes file = file_bytes(which);
        std::FILE *f = std::fopen(path, "w+b");
        ASSERT_NE(f, nullptr);
        std::fwrite(file.data(), 1, file.size(), f);
        tally t;
        for (int i = 0; i < 3000; i++) {
            std::vector<size_t> changed;
            const int count = std::uniform_int_distribution<int>(1, 4)(random);
            for (int k = 0; k < count; k++) {
                changed.push_back(std::uniform_int_distribution<size_t>(0, file.size() - 1)(random));
                put_byte(f, changed.back(), static_cast<uint8_t>(random()));
            }
            SCOPED_TRACE(testing::Message() << which << " change " << i);
            t.loads++;
            const bool read = levels ? load_level(static_cast<size_t>(i)) : load_system(0);
            (read ? t.read : t.refused)++;
            for (size_t at : changed)
                put_byte(f, at, file[at]);
        }
        std::fclose(f);
        report(which, t);
    }
    expect_only_failure_lines(level_failures);
}

// Decoded offsets of the header and size fields of a well-formed font.
void font_fields(const bytes &s, size_t at, std::vector<bool> *field)
{
    auto mark = [&](size_t from, size_t n) {
        for (size_t i = from; i < from + n; i++)
            (*field)[i] = true;
    };
    const uint32_t ranges = static_cast<uint32_t>(s[at + 2] << 8 | s[at + 3]);
    mark(at, 4);
    at += 4;
    for (uint32_t r = 0; r < ranges; r++) {
        const bool mono = s[at] != 0;
        const uint32_t begin = forge::get32(s, at + 1), end = forge::get32(s, at + 5);
        mark(at, 9);
        at += 9;
        for (uint32_t c = begin; c <= end; c++) {
            const uint32_t w = static_cast<uint32_t>(s[at] << 8 | s[at + 1]);
            const uint32_t h = static_cast<uint32_t>(s[at + 2] << 8 | s[at + 3]);
            mark(at, 4);
            at += 4 + (mono ? (w + 7) / 8 : w) * h;
        }
    }
}

// The bytes of a packed file (the magic word, then one LZSS stream) that
// make the header and size fields of the datafile inside: the LZSS tokens
// that give those fields, and the flag byte that leads each of them.
std::vector<size_t> field_positions(const bytes &raw, const bytes &stream)
{
    std::vector<bool> field(stream.size(), false);
    for (size_t i = 0; i < 8; i++)
        field[i] = true;
    for (const forge::object_place &o : forge::objects_of(stream)) {
        for (size_t i = o.header; i < o.data; i++)
            field[i] = true;
        if (o.type == DAT_BITMAP)
            for (size_t i = o.data; i < o.data + 6; i++)
                field[i] = true;
        if (o.type == DAT_FONT)
            font_fields(stream, o.data, &field);
    }
    std::set<size_t> positions{0, 1, 2, 3};  // the magic word
    size_t at = 4, out = 0;
    while (at < raw.size() && out < stream.size()) {
        const size_t flags_at = at++;
        for (int bit = 0; bit < 8 && at < raw.size() && out < stream.size(); bit++) {
            const bool literal = raw[flags_at] & (1u << bit);
            const size_t length = literal ? 1 : (raw[at + 1] & 0x0F) + 3u;
            const size_t token_bytes = literal ? 1 : 2;
            if (std::any_of(field.begin() + static_cast<long>(out),
                            field.begin() + static_cast<long>(std::min(out + length, stream.size())),
                            [](bool f) { return f; })) {
                positions.insert(flags_at);
                for (size_t k = 0; k < token_bytes; k++)
                    positions.insert(at + k);
            }
            at += token_bytes;
            out += length;
        }
    }
    return std::vector<size_t>(positions.begin(), positions.end());
}

TEST_F(DatafileSweep, EveryByteOfTheFieldsOfTheRealResourceFile)
{
    const bytes raw = forge::read(real_system, KESTRIX_SYSTEM_PASSWORD, false);
    const bytes stream = forge::read(real_system, KESTRIX_SYSTEM_PASSWORD, true);
    const std::vector<size_t> positions = field_positions(raw, stream);
    const tally t = sweep(file_bytes(real_system), "data/system.dat", positions, load_system);
    std::printf("system.dat: %zu positions make fields\n", positions.size());
    report("system.dat, fields", t);
    expect_only_failure_lines({});
}

TEST_F(DatafileSweep, Every199thByteOfTheRealResourceFile)
{
    const bytes file = file_bytes(real_system);
    std::vector<size_t> positions;
    for (size_t i = 0; i < file.size(); i += system_stride)
        positions.push_back(i);
    const tally t = sweep(file, "data/system.dat", positions, load_system);
    report("system.dat, every 199th byte", t);
    expect_only_failure_lines({});
}

}  // namespace
