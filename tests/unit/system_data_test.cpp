// The built data/system.dat: readable with the game's password only, the
// font and three pictures in order, pictures with power-of-two sides.
#include <allegro.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data_scratch.h"
#include "datafile_writer.h"
#include "game/datafile_check.h"
#include "program_state.h"

namespace {

const std::string system_dat = std::string(KESTRIX_BUILT_DATA_DIR) + "/system.dat";

class SystemData : public kx::fresh_state_test {
  protected:
    void SetUp() override
    {
        kx::fresh_state_test::SetUp();
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        // getr, getg and getb decode a pixel by the current colour depth, which is also the depth
        // that load_datafile converts pictures to, so it must be set before any load.
        set_color_depth(32);
    }
    // packfile_password sets a value global to Allegro, so it is cleared straight after the load
    // and no later open in the process picks it up. The result is null when the file can't be
    // opened; otherwise the caller must pass it to unload_datafile.
    DATAFILE *load(const char *password)
    {
        packfile_password(password);
        DATAFILE *dat = load_datafile(system_dat.c_str());
        packfile_password(nullptr);
        return dat;
    }
};

// v & (v - 1) clears the lowest set bit: 512 & 511 is 0, while 384 & 383 leaves 256. Zero would
// pass that test too, hence v > 0.
bool power_of_two(int v) { return v > 0 && (v & (v - 1)) == 0; }

TEST_F(SystemData, FontAndThreePicturesInOrder)
{
    DATAFILE *dat = load(KESTRIX_SYSTEM_PASSWORD);
    ASSERT_NE(dat, nullptr) << system_dat;
    ASSERT_EQ(dat[0].type, DAT_FONT);
    FONT *font = static_cast<FONT *>(dat[0].dat);
    // Monochrome, so that every print shows the colour it is given.
    EXPECT_TRUE(is_mono_font(font));
    // Range -1 asks for the limits of the font as a whole.
    EXPECT_LE(get_font_range_begin(font, -1), ' ');
    EXPECT_GE(get_font_range_end(font, -1), '~');
    EXPECT_GE(text_height(font), 14);
    EXPECT_LE(text_height(font), 28);
    // A menu line of 25 characters fits the 640-unit screen comfortably.
    EXPECT_LT(text_length(font, "Hall of Fame and Options!"), 400);

    const struct {
        int w, h;
    } sizes[] = {{256, 256}, {512, 128}, {512, 128}};
    for (int i = 1; i <= 3; i++) {
        SCOPED_TRACE(i);
        ASSERT_EQ(dat[i].type, DAT_BITMAP);
        BITMAP *bmp = static_cast<BITMAP *>(dat[i].dat);
        EXPECT_TRUE(power_of_two(bmp->w) && power_of_two(bmp->h));
        EXPECT_EQ(bmp->w, sizes[i - 1].w);
        EXPECT_EQ(bmp->h, sizes[i - 1].h);
        // Not blank, and free of the mask colour that would punch holes.
        int lit = 0, mask = 0;
        // Every second pixel of every second row is sampled, a quarter of the picture.
        for (int y = 0; y < bmp->h; y += 2)
            for (int x = 0; x < bmp->w; x += 2) {
                const int c = getpixel(bmp, x, y);
                lit += getr(c) + getg(c) + getb(c) > 200;
                mask += c == bitmap_mask_color(bmp);
            }
        // At least a twentieth of the samples must be lit: 256 x 256 / 4 / 20 gives 819, and 512 x
        // 128 gives the same.
        EXPECT_GT(lit, bmp->w * bmp->h / 4 / 20);
        EXPECT_EQ(mask, 0);
    }
    // The end marker right after index 3 proves that there are exactly four objects.
    EXPECT_EQ(dat[4].type, DAT_END);
    unload_datafile(dat);
}

TEST_F(SystemData, OtherPasswordsCannotOpenIt)
{
    EXPECT_EQ(load(nullptr), nullptr);
    EXPECT_EQ(load(KESTRIX_LEVEL_PASSWORD), nullptr);
}

TEST_F(SystemData, CutOrForgedFilesAreRefusedBeforeAllegroReadsThem)
{
    EXPECT_TRUE(zk_datafile_intact(system_dat.c_str(), KESTRIX_SYSTEM_PASSWORD, ZK_DATAFILE_RESOURCES));
    EXPECT_FALSE(zk_datafile_intact(system_dat.c_str(), KESTRIX_LEVEL_PASSWORD, ZK_DATAFILE_RESOURCES));
    // Asked after one accepted and one refused check, so neither outcome may leave a password set.
    EXPECT_TRUE(no_packfile_password());

    scratch_dir dir;
    const std::string whole = read_file(system_dat);
    // The cuts run from an empty file, through one shorter than a four-byte magic, to one that
    // lacks only its last byte.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{40}, whole.size() / 7, whole.size() / 2,
                       whole.size() - 1}) {
        SCOPED_TRACE(cut);
        std::ofstream("cut.dat", std::ios::binary) << whole.substr(0, cut);
        EXPECT_FALSE(zk_datafile_intact("cut.dat", KESTRIX_SYSTEM_PASSWORD, ZK_DATAFILE_RESOURCES));
    }

    // Headers that promise more than the object holds.
    std::vector<uint8_t> bitmap;
    // 4096 x 4096 pixels at 24 bits need 50331648 bytes, but only 30 follow the header.
    kdat_put16(bitmap, 24);
    kdat_put16(bitmap, 4096);
    kdat_put16(bitmap, 4096);
    bitmap.resize(bitmap.size() + 30);
    std::vector<uint8_t> font;
    kdat_put16(font, 0);
    kdat_put16(font, 1);
    font.push_back(1);
    kdat_put32(font, 32);
    // The last character of the range; the object ends here, without a single glyph.
    kdat_put32(font, 0x7FFFFFFF);
    const std::vector<kdat_object> forged[] = {
        {{DAT_BITMAP, bitmap}},
        {{DAT_FONT, font}},
        {{DAT_FILE, {0, 0, 0, 9}}},  // nine objects promised, none there
    };
    std::string error;
    for (const auto &objects : forged) {
        // kdat_write stores object bytes without looking at their meaning, so writing a forged
        // object succeeds.
        ASSERT_TRUE(kdat_write("forged.dat", nullptr, objects, &error));
        EXPECT_FALSE(zk_datafile_intact("forged.dat", nullptr, ZK_DATAFILE_RESOURCES));
    }
    // The counterpart: a well-formed file with an object that is neither font nor picture is
    // accepted.
    ASSERT_TRUE(kdat_write("plain.dat", nullptr, {{DAT_ID('D', 'A', 'T', 'A'), {1}}}, &error));
    EXPECT_TRUE(zk_datafile_intact("plain.dat", nullptr, ZK_DATAFILE_RESOURCES));
}

}  // namespace
