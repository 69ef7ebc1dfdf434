// Texture generation under a real AllegroGL context: every recipe uploads
// at its size, block images replace their recipes only when usable, and
// zk_init / zk_exit fill and release the whole pool.
#include <gtest/gtest.h>

#include <vector>

#include "data_scratch.h"
#include "datafile_writer.h"
#include "engine/paths.h"
#include "engine/settings.h"
#include "game/game.h"
#include "world/resources.h"
#include "world/texgen.h"
#include "world/texturepool.h"
#include "gl_window.h"

namespace {

// Runs the texture generator and the start-up code against a live OpenGL context and judges them
// by what the driver reports: the size of a texture level, its texels, whether a name still
// exists. The fixture lends its own settings record to the global mwk_system for each test and
// takes it back afterwards, so the detail level is set by writing to the fixture's copy. Block
// pictures are written under relative folders such as data, then looked up by zk_texgen,
// zk_texgen_block_image or zk_texgen_build. The last two tests go through zk_init, which needs
// data/system.dat in place before it is called.
class Textures : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(open_gl_window()) << allegro_error;
        // Detail 0 goes with the 32-texel block slots that the zk_init test expects; the build
        // test raises it to 1 and expects 64.
        settings.detail = 0;
        mwk_system.settings = &settings;
    }
    void TearDown() override
    {
        // The pointer leads into this fixture object, which is destroyed after TearDown, so it
        // must not stay in the global.
        mwk_system.settings = nullptr;
        // One test turns on the installed layout; without this reset its folders would carry over
        // into later tests.
        mwk_paths = mwk_paths_record{};
    }

    // Writes a one-colour block image FOLDER/blockK.tga of w x h pixels.
    void block_image(int kind, int w, int h, int colour, const char *folder = "data")
    {
        // create_bitmap uses the current colour depth, the same one makecol packs for, so the
        // window has to be open before a colour is made or a picture written.
        BITMAP *bmp = create_bitmap(w, h);
        clear_to_color(bmp, colour);
        char name[64];
        std::snprintf(name, sizeof name, "%s/block%d.tga", folder, kind);
        ASSERT_EQ(save_tga(name, bmp, nullptr), 0);
        destroy_bitmap(bmp);
    }

    mwk_settings settings{};
    scratch_dir dir;
};

TEST_F(Textures, EveryRecipeUploadsAtTheRequestedSize)
{
    // 255 lies outside the run 0 to 18 and must still give a texture of the requested size.
    for (uint32_t size : {32u, 64u, 128u})
        for (int recipe : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 255}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " recipe " << recipe);
            GLuint t = zk_texgen(size, static_cast<uint8_t>(recipe));
            ASSERT_NE(t, 0u);
            EXPECT_EQ(texture_side(t, GL_TEXTURE_WIDTH), static_cast<int>(size));
            EXPECT_EQ(texture_side(t, GL_TEXTURE_HEIGHT), static_cast<int>(size));
            glDeleteTextures(1, &t);
        }
    EXPECT_EQ(zk_texgen(0, 3), 0u);           // no bitmap of no pixels
    EXPECT_EQ(zk_texgen(1u << 31, 3), 0u);    // nor one that cannot be made
}

TEST_F(Textures, BlockImagesReplaceTheirRecipeOnlyWithUsableSides)
{
    const int orange = makecol(250, 120, 10);
    const struct {
        // The accepted sides are powers of two from 32 to 256, and the two may differ. 100 and 48
        // are no powers of two; 16 and 512 are, but fall outside the range.
        int w, h;
        bool used;
    } cases[] = {{64, 64, true}, {32, 256, true}, {256, 128, true},
                 {100, 64, false}, {64, 48, false}, {16, 16, false}, {512, 512, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        block_image(3, c.w, c.h, orange);
        // Picture numbers start at 1 and recipes at 0, so recipe 2 looks for block3.tga. The
        // requested 32 counts only when the picture is refused.
        GLuint t = zk_texgen(32, 2);
        EXPECT_EQ(texture_side(t, GL_TEXTURE_WIDTH), c.used ? c.w : 32);
        EXPECT_EQ(texture_side(t, GL_TEXTURE_HEIGHT), c.used ? c.h : 32);
        // Room for whichever texture came out: the picture takes w * h * 4 bytes, the painted
        // recipe 32 * 32 * 4 = 4096. For 16 x 16 the picture's share is only 1024, and the added
        // 16384 covers the recipe.
        std::vector<uint8_t> pixels(static_cast<size_t>(c.w * c.h * 4 + 64 * 64 * 4));
        // Reads the texture that texture_side has just left bound.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        const bool orange_texel = pixels[0] == 250 && pixels[1] == 120 && pixels[2] == 10;
        EXPECT_EQ(orange_texel, c.used);
        glDeleteTextures(1, &t);
    }
    // Not a picture at all: the recipe is painted.
    std::ofstream("data/block1.tga") << "not a picture";
    GLuint t = zk_texgen(64, 0);
    EXPECT_EQ(texture_side(t, GL_TEXTURE_WIDTH), 64);
    // Recipes past the block kinds never look for an image.
    block_image(9, 128, 128, orange);
    // Recipe 8 would match block9.tga by number; a side of 32 instead of 128 shows that the file
    // was not used.
    t = zk_texgen(32, 8);
    EXPECT_EQ(texture_side(t, GL_TEXTURE_WIDTH), 32);
}

// Installed, the player's own picture comes before the data folder's, and
// one the game cannot use gives way to it.
TEST_F(Textures, InstalledThePlayersBlockPictureComesFirst)
{
    mwk_paths.installed = 1;
    mwk_paths.data = "data";
    mwk_paths.blocks = "mine";
    ASSERT_EQ(mkdir("mine", 0700), 0);
    const int grey = makecol(90, 90, 90);
    // Both folders' pictures have the same grey, so the width alone tells them apart: 64 is the
    // data folder's, 128 the player's.
    block_image(3, 64, 64, grey);
    const struct {
        const char *what;
        int w, h;       // the player's picture, 0: none
        int expected;   // the side of the picture used
    } cases[] = {{"the player's", 128, 128, 128}, {"an unusable one", 100, 64, 64}, {"none", 0, 0, 64}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's file. Otherwise "none" would still find the 100 x 64 picture
        // and pass without testing an absent one.
        std::remove("mine/block3.tga");
        if (c.w > 0)
            block_image(3, c.w, c.h, grey, "mine");
        BITMAP *image = zk_texgen_block_image(2);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->w, c.expected);
        // The caller owns the returned bitmap.
        destroy_bitmap(image);
    }
    EXPECT_EQ(zk_texgen_block_image(0), nullptr) << "neither folder has block1.tga";
}

TEST_F(Textures, BuildReadsBlockImagesWithoutAnyPassword)
{
    // Written before the password is set, because Allegro applies the packfile password to files
    // it writes as well.
    block_image(5, 128, 128, makecol(1, 2, 3));
    packfile_password("leftover");  // as if a loader had left its password set
    settings.detail = 1;
    zk_resources.system_data = nullptr;
    zk_texgen_build();
    EXPECT_TRUE(no_packfile_password());
    // block5.tga fills slot 4 at its own 128, while slot 3 has no picture and gets the recipe at
    // 64.
    EXPECT_EQ(texture_side(zk_texturepool[4], GL_TEXTURE_WIDTH), 128);
    EXPECT_EQ(texture_side(zk_texturepool[3], GL_TEXTURE_WIDTH), 64);
    EXPECT_EQ(texture_side(zk_texturepool[ZK_TEX_PANEL], GL_TEXTURE_WIDTH), 128);
    EXPECT_EQ(texture_side(zk_texturepool[ZK_TEX_ON], GL_TEXTURE_WIDTH), 64);
}

TEST_F(Textures, InitFillsEverySlotAndExitReleasesEverything)
{
    copy_file(std::string(KESTRIX_BUILT_DATA_DIR) + "/system.dat", "data/system.dat");
    // Starts before zk_init so that the final check for an empty log covers both start-up and
    // exit.
    log_capture log;
    ASSERT_EQ(zk_init(), 1);
    EXPECT_TRUE(no_packfile_password());
    ASSERT_NE(zk_resources.system_data, nullptr);
    EXPECT_NE(zk_resources.fonts[0], nullptr);
    EXPECT_EQ(zk_resources.fonts[1], nullptr);
    for (int s = 0; s < ZK_TEX_COUNT; s++) {
        SCOPED_TRACE(s);
        ASSERT_NE(zk_texturepool[s], 0u);
        int expected_w = 32, expected_h = 32;
        if (s == ZK_TEX_PANEL)
            expected_w = expected_h = 128;
        else if (s == ZK_TEX_INTRO)
            expected_w = expected_h = 256;
        else if (s == ZK_TEX_TITLE || s == ZK_TEX_MENU_PICTURE)
            expected_w = 512, expected_h = 128;
        EXPECT_EQ(texture_side(zk_texturepool[s], GL_TEXTURE_WIDTH), expected_w);
        EXPECT_EQ(texture_side(zk_texturepool[s], GL_TEXTURE_HEIGHT), expected_h);
    }
    // Copied now, so the check after zk_exit does not depend on what the slot holds by then.
    const GLuint first = zk_texturepool[0];
    zk_exit();
    EXPECT_EQ(zk_resources.system_data, nullptr);
    EXPECT_EQ(zk_resources.fonts[0], nullptr);
    EXPECT_EQ(zk_game.level, nullptr);
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_EQ(log.text(), "");
}

TEST_F(Textures, InitFailsCleanlyOnABadResourceFile)
{
    log_capture log;
    const std::string line = "1: Unable to load system.dat\n";
    std::string expected;
    // The log is never emptied between cases, so each failure must add exactly one line: after the
    // second case the text is that line twice.
    auto expect_failure = [&](const char *what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(zk_init(), 0);
        EXPECT_EQ(zk_resources.system_data, nullptr);
        EXPECT_EQ(zk_resources.fonts[0], nullptr);
        EXPECT_TRUE(no_packfile_password());
        expected += line;
        EXPECT_EQ(log.text(), expected);
    };
    expect_failure("missing");

    std::string error;
    // A well-formed datafile whose single object is plain data, so it can be opened but offers
    // nothing zk_init needs.
    const std::vector<kdat_object> wrong_kinds{{DAT_ID('D', 'A', 'T', 'A'), {1, 2, 3}}};
    ASSERT_TRUE(kdat_write("data/system.dat", KESTRIX_LEVEL_PASSWORD, wrong_kinds, &error));
    expect_failure("another password");

    // Same contents, but now the password fits, so the failure has to come from the objects and
    // not from opening the file.
    ASSERT_TRUE(kdat_write("data/system.dat", KESTRIX_SYSTEM_PASSWORD, wrong_kinds, &error));
    expect_failure("right password, no font or pictures");

    const std::string good = read_file(std::string(KESTRIX_BUILT_DATA_DIR) + "/system.dat");
    // Keeps the first third of a good file: the beginning is genuine and the data ends early, so
    // loading must also clean up after a partial read.
    std::ofstream("data/system.dat", std::ios::binary) << good.substr(0, good.size() / 3);
    expect_failure("cut short");
}

}  // namespace
