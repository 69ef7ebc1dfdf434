// The check in front of Allegro's datafile loader, through the real loaders
// of the two data files: forged and damaged files are refused with the
// loaders' own failure (the level file's message and the old level kept; no
// resource file), while files written by the game's tools and by Allegro's
// dat tool with any packing and the passwords are read.
#include <allegro.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "data_scratch.h"
#include "datafile_forge.h"
#include "game/datafile_check.h"
#include "game/game.h"
#include "game/level.h"
#include "game/level_data.h"
#include "world/resources.h"

namespace {

using forge::bytes;

const int32_t DATA = DAT_ID('D', 'A', 'T', 'A');
const int32_t NAME = DAT_ID('N', 'A', 'M', 'E');
const std::string real_system = std::string(KESTRIX_BUILT_DATA_DIR) + "/system.dat";
const std::string real_levels = std::string(KESTRIX_BUILT_DATA_DIR) + "/level.dat";

// Both loaders on a scratch data/ folder, with a level in play that a
// refused level file must leave in place.
class DatafileCheck : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        set_color_depth(32);
        zk_game.level = nullptr;
        zk_game.difficulty = 2;
        ASSERT_EQ(zk_level_setup(2), 1);
        old_level = zk_game.level;
    }
    void TearDown() override
    {
        destroy_zk_level(zk_game.level);
        zk_game.level = nullptr;
    }

    // zk_load_level refuses data/level.dat as it refuses an unreadable file.
    void expect_level_file_refused()
    {
        const std::string before = log.text();
        EXPECT_EQ(zk_load_level(1), 0);
        EXPECT_EQ(log.text(), before + "1: Unable to load level.dat\n");
        EXPECT_EQ(zk_game.level, old_level);
        EXPECT_TRUE(no_packfile_password());
    }

    // zk_init's reading of data/system.dat gives nothing.
    void expect_system_file_refused()
    {
        DATAFILE *dat = zk_load_system_data();
        EXPECT_EQ(dat, nullptr);
        if (dat)
            unload_datafile(dat);
        EXPECT_TRUE(no_packfile_password());
    }

    scratch_dir dir;
    log_capture log;
    zk_level *old_level = nullptr;
};

// A level file whose count object is followed by the objects given.
bytes level_file(const std::vector<bytes> &more)
{
    std::vector<bytes> objects{forge::stored(DATA, {1})};
    objects.insert(objects.end(), more.begin(), more.end());
    return forge::datafile(objects);
}

// A resource file: the font, then three pictures, the last as given.
bytes system_file(const bytes &third_picture, const bytes &font_object = forge::stored(DAT_FONT, forge::font()))
{
    return forge::datafile({font_object, forge::stored(DAT_BITMAP, forge::bitmap(4, 4)),
                            forge::stored(DAT_BITMAP, forge::bitmap(4, 4)), third_picture});
}

// An object header that a reader stepping by the wrong size meets inside
// the data: the end marker, whose missing loader Allegro would call.
bytes end_marker_header()
{
    bytes out;
    forge::put32(out, static_cast<uint32_t>(DAT_END));
    forge::put32(out, 0);
    forge::put32(out, 0);
    return out;
}

// A packed object whose stream carries one byte it does not use.
bytes packed_with_spare_byte(int32_t type, const bytes &contents)
{
    bytes data = forge::lzss_pack(contents);
    data.push_back(0);
    return forge::object(type, static_cast<int32_t>(data.size()),
                         -static_cast<int32_t>(contents.size()), data);
}

// An RLE sprite whose header promises 64 x 64 pixels of 32 bits in 4 bytes.
bytes forged_rle_sprite()
{
    bytes rle;
    forge::put16(rle, 32);
    forge::put16(rle, 64);
    forge::put16(rle, 64);
    forge::put32(rle, 4);
    forge::put32(rle, 0x01020304);
    return forge::stored(DAT_RLE_SPRITE, rle);
}

struct forged_file {
    const char *what;
    bytes body;
    bool pack_whole;
};

TEST_F(DatafileCheck, ForgedLevelFilesAreRefusedAndTheOldLevelStays)
{
    bytes short_count{1};
    forge::append(short_count, end_marker_header());
    const bytes nested = forge::datafile({forge::stored(DATA, forge::level(2))});
    const bytes copy_of_unset_ring{0x00, 0xF0, 0xF0};  // copies 3 bytes from ring position 4080
    const bytes packed_level = forge::lzss_pack(forge::level(3));
    const auto packed_size = static_cast<int32_t>(packed_level.size());

    const forged_file cases[] = {
        {"stored object, sizes differ",
         forge::datafile({forge::object(DATA, static_cast<int32_t>(short_count.size()), 1, short_count),
                          forge::stored(DATA, forge::level(2))}),
         false},
        {"the end marker as a type", level_file({forge::object(DAT_END, 0, 0, {})}), false},
        {"a forged RLE sprite", level_file({forged_rle_sprite()}), false},
        {"a nested datafile", level_file({forge::stored(DAT_FILE, bytes(nested.begin() + 4, nested.end()))}),
         false},
        {"a font in the level file", level_file({forge::stored(DAT_FONT, forge::font())}), false},
        {"a bitmap in the level file", level_file({forge::stored(DAT_BITMAP, forge::bitmap(2, 2))}), true},
        {"packed object, unpacked size larger than its stream gives",
         level_file({forge::object(DATA, packed_size, -400, packed_level)}), false},
        {"packed object, unpacked size smaller than its stream gives",
         level_file({forge::object(DATA, packed_size, -5, packed_level)}), false},
        {"packed object, stream with a byte it does not use",
         level_file({packed_with_spare_byte(DATA, forge::level(3)), forge::stored(DATA, forge::level(2))}),
         false},
        {"packed object, unpacked size the smallest int", level_file({forge::object(DATA, 3, INT_MIN, {1, 2, 3})}),
         false},
        {"packed object copying ring bytes that are not set yet",
         level_file({forge::object(DATA, 3, -3, copy_of_unset_ring)}), false},
        {"negative object count", forge::datafile(-1, {forge::stored(DATA, {1})}), false},
        {"negative property size",
         level_file({forge::join({forge::property(NAME, -1, ""), forge::stored(DATA, forge::level(2))})}), false},
        {"more objects counted than present",
         forge::datafile(3, {forge::stored(DATA, {1}), forge::stored(DATA, forge::level(2))}), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(forge::write("data/level.dat", KESTRIX_LEVEL_PASSWORD, c.body, c.pack_whole));
        EXPECT_FALSE(zk_datafile_intact("data/level.dat", KESTRIX_LEVEL_PASSWORD, ZK_DATAFILE_LEVELS));
        expect_level_file_refused();
    }
}

TEST_F(DatafileCheck, ForgedResourceFilesAreRefused)
{
    bytes short_picture = forge::bitmap(4, 4);
    forge::append(short_picture, end_marker_header());
    const bytes bitmap_4x4 = forge::bitmap(4, 4);
    const bytes font = forge::font();
    const bytes font_short_a_byte(font.begin(), font.end() - 1);

    const forged_file cases[] = {
        {"stored picture, sizes differ",
         system_file(forge::object(DAT_BITMAP, static_cast<int32_t>(short_picture.size()),
                                   static_cast<int32_t>(bitmap_4x4.size()), short_picture)),
         false},
        {"the end marker as a type", system_file(forge::object(DAT_END, 0, 0, {})), false},
        {"a forged RLE sprite for a picture", system_file(forged_rle_sprite()), false},
        {"a nested datafile for a picture", system_file(forge::stored(DAT_FILE, {0, 0, 0, 0})), true},
        {"packed picture promising more pixels than it unpacks to",
         system_file(forge::packed(DAT_BITMAP, forge::bitmap(24, 64, 64, 48))), false},
        {"packed picture, stream with a byte it does not use",
         system_file(packed_with_spare_byte(DAT_BITMAP, bitmap_4x4)), false},
        {"packed font whose last glyph runs past its data",
         system_file(forge::stored(DAT_BITMAP, bitmap_4x4),
                     forge::packed(DAT_FONT, font_short_a_byte)),
         false},
        {"font range of an unknown pixel format",
         system_file(forge::stored(DAT_BITMAP, bitmap_4x4),
                     forge::stored(DAT_FONT, forge::font({forge::font_range(2, 32, 40, 8, 8)}))),
         false},
        {"font mixing monochrome and colour ranges",
         system_file(forge::stored(DAT_BITMAP, bitmap_4x4),
                     forge::stored(DAT_FONT, forge::font({forge::font_range(1, 32, 40, 8, 8),
                                                          forge::font_range(0, 64, 70, 8, 8)}))),
         false},
        {"glyph wider than a glyph record holds",
         system_file(forge::stored(DAT_BITMAP, bitmap_4x4),
                     forge::stored(DAT_FONT, forge::font({forge::font_range(1, 32, 32, 40000, 0)}))),
         false},
        {"glyph taller than a texture need hold",
         system_file(forge::stored(DAT_BITMAP, bitmap_4x4),
                     forge::stored(DAT_FONT, forge::font({forge::font_range(1, 32, 32, 8, 513)}))),
         false},
        {"monochrome glyph with rows but no width",
         system_file(forge::stored(DAT_BITMAP, bitmap_4x4),
                     forge::stored(DAT_FONT, forge::font({forge::font_range(1, 32, 40, 8, 12),
                                                          forge::font_range(1, 41, 41, 0, 8)}))),
         false},
        {"font range past the last character",
         system_file(forge::stored(DAT_BITMAP, bitmap_4x4),
                     forge::stored(DAT_FONT, forge::font({forge::font_range(1, 0x7FFFFFFE, 0x7FFFFFFF, 1, 1)}))),
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(forge::write("data/system.dat", KESTRIX_SYSTEM_PASSWORD, c.body, c.pack_whole));
        EXPECT_FALSE(zk_datafile_intact("data/system.dat", KESTRIX_SYSTEM_PASSWORD, ZK_DATAFILE_RESOURCES));
        expect_system_file_refused();
    }
}

// An LZSS stream of literal bytes (index < 0) and copies (index, length).
struct lzss_token {
    int index;
    int value;  // the literal byte, or the copy's length (3..18)
};

bytes lzss_stream(const std::vector<lzss_token> &tokens)
{
    bytes out;
    for (size_t i = 0; i < tokens.size(); i += 8) {
        const size_t flags_at = out.size();
        out.push_back(0);
        for (size_t k = 0; k < 8 && i + k < tokens.size(); k++) {
            const lzss_token &t = tokens[i + k];
            if (t.index < 0) {
                out[flags_at] = static_cast<uint8_t>(out[flags_at] | 1u << k);
                out.push_back(static_cast<uint8_t>(t.value));
            } else {
                out.push_back(static_cast<uint8_t>(t.index & 0xFF));
                out.push_back(static_cast<uint8_t>((t.index >> 4 & 0xF0) | (t.value - 3)));
            }
        }
    }
    return out;
}

TEST_F(DatafileCheck, WholeFileStreamCopyingUnsetRingBytesIsRefused)
{
    // A packed file is one LZSS stream after its magic. Here the stream
    // copies the top three bytes of the object count from ring bytes that
    // are not written yet: each reading of the file may give another count.
    const bytes body = level_file({forge::stored(DATA, forge::level(2))});
    std::vector<lzss_token> tokens;
    for (int i = 0; i < 4; i++)
        tokens.push_back({-1, body[static_cast<size_t>(i)]});
    tokens.push_back({4090, 3});
    for (size_t i = 7; i < body.size(); i++)
        tokens.push_back({-1, body[i]});

    ASSERT_TRUE(forge::write("data/level.dat", KESTRIX_LEVEL_PASSWORD, body, true));
    ASSERT_TRUE(forge::replace_stream("data/level.dat", KESTRIX_LEVEL_PASSWORD, lzss_stream(tokens)));
    EXPECT_FALSE(zk_datafile_intact("data/level.dat", KESTRIX_LEVEL_PASSWORD, ZK_DATAFILE_LEVELS));
    expect_level_file_refused();

    // The same stream with the three bytes as literals is a good file.
    tokens.erase(tokens.begin() + 4);
    for (int i = 6; i >= 4; i--)
        tokens.insert(tokens.begin() + 4, {-1, body[static_cast<size_t>(i)]});
    ASSERT_TRUE(forge::replace_stream("data/level.dat", KESTRIX_LEVEL_PASSWORD, lzss_stream(tokens)));
    EXPECT_EQ(zk_load_level(1), 1);
}

// Bytes in use on the heap.
size_t heap_in_use() { return mallinfo2().uordblks; }

TEST_F(DatafileCheck, AFileWithTheMagicOfAnOlderEncryptionIsRefusedWithoutLeavingMemoryBehind)
{
    // Allegro still knows the packfile magic of its older encryption, which
    // differs from today's in its last byte, and on a stored file of that
    // magic it keeps a copy of the password that it never frees. The game's
    // files never have it.
    for (bool pack_whole : {false, true}) {
        SCOPED_TRACE(pack_whole);
        ASSERT_TRUE(forge::write("data/level.dat", KESTRIX_LEVEL_PASSWORD,
                                 level_file({forge::stored(DATA, forge::level(2))}), pack_whole));
        std::fstream file("data/level.dat", std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(3);
        const int last = file.get();
        file.seekp(3);
        file.put(static_cast<char>(last ^ 42));
        file.close();

        expect_level_file_refused();
        // Freed blocks wait in glibc's per-thread cache and still count as
        // in use: a thousand refusals show a leak of 14 bytes each.
        const size_t before = heap_in_use();
        for (int i = 0; i < 1000; i++)
            ASSERT_FALSE(zk_datafile_intact("data/level.dat", KESTRIX_LEVEL_PASSWORD, ZK_DATAFILE_LEVELS));
        EXPECT_LT(heap_in_use() - before, 1000u);
    }
}

TEST_F(DatafileCheck, APathNamingAnObjectInsideADatafileIsRefused)
{
    // Allegro opens "file#object" as one object of a datafile, which its
    // loader would then take for a whole datafile.
    copy_file(real_levels, "data/level.dat");
    EXPECT_TRUE(zk_datafile_intact("data/level.dat", KESTRIX_LEVEL_PASSWORD, ZK_DATAFILE_LEVELS));
    EXPECT_FALSE(zk_datafile_intact("data/level.dat#001_DATA", KESTRIX_LEVEL_PASSWORD, ZK_DATAFILE_LEVELS));
    EXPECT_FALSE(zk_datafile_intact(nullptr, KESTRIX_LEVEL_PASSWORD, ZK_DATAFILE_LEVELS));
    EXPECT_TRUE(no_packfile_password());
}

TEST_F(DatafileCheck, FilesThatAllegroReadsWellAreAccepted)
{
    // Properties, packed objects, colour fonts and plain data of any other
    // type, in a file stored or packed whole.
    const bytes named_level = forge::join({forge::property(NAME, 5, "LEVEL"), forge::packed(DATA, forge::level(3))});
    const bytes levels = forge::datafile({forge::packed(DATA, {1}), named_level,
                                          forge::stored(DAT_ID('i', 'n', 'f', 'o'), {1, 2, 3})});
    // Levels with a hint after their cells beside levels without one, as
    // older files hold them.
    bytes hinted = forge::level(4);
    const std::string hint = "Turn a plane.";
    hinted.push_back(static_cast<uint8_t>(hint.size()));
    hinted.insert(hinted.end(), hint.begin(), hint.end());
    const bytes mixed = forge::datafile({forge::stored(DATA, {3}), forge::packed(DATA, hinted),
                                         forge::stored(DATA, forge::level(2)), forge::stored(DATA, hinted)});
    for (bool pack_whole : {false, true}) {
        SCOPED_TRACE(pack_whole);
        ASSERT_TRUE(forge::write("data/level.dat", KESTRIX_LEVEL_PASSWORD, levels, pack_whole));
        EXPECT_EQ(zk_load_level(1), 1);
        EXPECT_EQ(zk_game.level->size, 3);
        ASSERT_TRUE(forge::write("data/level.dat", KESTRIX_LEVEL_PASSWORD, mixed, pack_whole));
        const struct {
            int index, size;
            const char *hint;
        } loads[] = {{1, 4, "Turn a plane."}, {2, 2, ""}, {3, 4, "Turn a plane."}};
        for (const auto &l : loads) {
            EXPECT_EQ(zk_load_level(l.index), 1);
            EXPECT_EQ(zk_game.level->size, l.size);
            EXPECT_STREQ(zk_game.hint, l.hint);
        }
    }
    // A colour font, with an empty glyph and one of the largest glyphs.
    const bytes colour_font = forge::font({forge::font_range(0, 32, 32, 0, 0), forge::font_range(0, 33, 33, 512, 512),
                                           forge::font_range(0, 34, 126, 6, 9)});
    ASSERT_TRUE(forge::write("data/system.dat", KESTRIX_SYSTEM_PASSWORD,
                             system_file(forge::packed(DAT_BITMAP, forge::bitmap(8, 2)),
                                         forge::packed(DAT_FONT, colour_font))));
    DATAFILE *dat = zk_load_system_data();
    ASSERT_NE(dat, nullptr);
    EXPECT_TRUE(is_color_font(static_cast<FONT *>(dat[0].dat)));
    EXPECT_EQ(static_cast<BITMAP *>(dat[3].dat)->w, 8);
    unload_datafile(dat);
    EXPECT_EQ(log.text(), "");
}

TEST_F(DatafileCheck, TheRealFilesRebuiltByAllegrosDatToolAreReadWithAnyPacking)
{
    copy_file(real_levels, "data/level.dat");
    ASSERT_EQ(zk_load_level(12), 1);
    const std::string hint = zk_game.hint;
    EXPECT_NE(hint, "");
    std::vector<int> kinds;
    for (int p = 0; p < zk_game.level->size; p++)
        for (int k = 0; k < zk_game.level->size * zk_game.level->size; k++)
            kinds.push_back(zk_game.level->planes[p]->blocks[k].tex);

    for (const char *packing : {"-c0", "-c1", "-c2"}) {
        SCOPED_TRACE(packing);
        copy_file(real_levels, "data/level.dat");
        ASSERT_TRUE(forge::rebuild_with_dat("data/level.dat", KESTRIX_LEVEL_PASSWORD, packing));
        ASSERT_EQ(zk_load_level(12), 1);
        std::vector<int> again;
        for (int p = 0; p < zk_game.level->size; p++)
            for (int k = 0; k < zk_game.level->size * zk_game.level->size; k++)
                again.push_back(zk_game.level->planes[p]->blocks[k].tex);
        EXPECT_EQ(again, kinds);
        EXPECT_EQ(zk_game.hint, hint);

        copy_file(real_system, "data/system.dat");
        ASSERT_TRUE(forge::rebuild_with_dat("data/system.dat", KESTRIX_SYSTEM_PASSWORD, packing));
        DATAFILE *dat = zk_load_system_data();
        ASSERT_NE(dat, nullptr);
        EXPECT_EQ(dat[0].type, DAT_FONT);
        EXPECT_EQ(static_cast<BITMAP *>(dat[2].dat)->w, 512);
        unload_datafile(dat);
    }
    EXPECT_EQ(log.text(), "");
    EXPECT_TRUE(no_packfile_password());
}

}  // namespace
