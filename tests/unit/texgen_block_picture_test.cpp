// The block picture a player may add, read without OpenGL: its header is
// looked at before Allegro's loader, which makes and fills a bitmap of the
// size any header claims.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "data_scratch.h"
#include "engine/paths.h"
#include "world/texgen.h"

namespace {

// The process's peak resident memory, in kB, since the last reset_peak.
long peak_kb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

bool reset_peak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

class BlockPicture : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        set_color_depth(32);
        mwk_paths = mwk_paths_record{};  // data/ of the scratch folder, no player's folder
    }
    void TearDown() override { mwk_paths = mwk_paths_record{}; }

    scratch_dir dir;
};

TEST_F(BlockPicture, AHeaderClaimingAHugePictureCostsNoMemory)
{
    // 22 bytes claiming 4096 x 4096 true-colour pixels: Allegro's loader
    // would fill 64 MB with whatever it reads past the end of the file.
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10, 0x00, 0x10, 32, 0x20};
    std::ofstream picture("data/block1.tga", std::ios::binary);
    picture.write(reinterpret_cast<const char *>(header), sizeof header);
    picture.write("abcd", 4);
    picture.close();

    ASSERT_TRUE(reset_peak());
    const long before = peak_kb();
    EXPECT_EQ(zk_texgen_block_image(0), nullptr);
    EXPECT_LT(peak_kb() - before, 8 * 1024);
}

// A colour-mapped 32 x 32 picture whose header gives `entries` colour map
// entries of 24 bits; the file holds 256 of them and the pixels.
void write_colour_mapped_picture(const char *path, int entries)
{
    const unsigned char header[18] = {0, 1, 1, 0, 0, static_cast<unsigned char>(entries & 0xFF),
                                      static_cast<unsigned char>(entries >> 8), 24, 0, 0, 0, 0,
                                      32, 0, 32, 0, 8, 0x20};
    std::vector<char> body(256 * 3 + 32 * 32, 7);
    std::ofstream picture(path, std::ios::binary);
    picture.write(reinterpret_cast<const char *>(header), sizeof header);
    picture.write(body.data(), static_cast<std::streamsize>(body.size()));
}

TEST_F(BlockPicture, AColourMapLongerThanTheLoadersRoomIsRefused)
{
    // Allegro's loader reads the map into an array of 256 on its stack: a
    // header claiming 65535 entries had it write over its own stack.
    const struct {
        int entries;
        bool loads;
    } cases[] = {{256, true}, {257, false}, {65535, false}};
    for (const auto &c : cases) {
        write_colour_mapped_picture("data/block1.tga", c.entries);
        BITMAP *image = zk_texgen_block_image(0);
        EXPECT_EQ(image != nullptr, c.loads) << c.entries << " entries";
        if (image)
            destroy_bitmap(image);
    }
}

}  // namespace
