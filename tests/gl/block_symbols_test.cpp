// The block kinds told apart without colour. Each of the eight kinds is drawn
// with its symbol in a real window, as the front face of a block of a 9-cube
// seen from the level's home camera at 640 x 480 (the smallest blocks the
// game shows), and again on a plane halfway through a turn. Each picture is
// turned into what people with protanopia, deuteranopia and tritanopia see
// (Machado, Oliveira and Fernandes 2009, severity 1.0, applied to linear
// RGB) and into grey (its luminance). Under each of the four, for every pair
// of kinds:
//
//   - the symbols differ: a symbol's mask is the face's pixels that its
//     symbol changes visibly (CIE76 colour difference of at least 20 between
//     the kind's picture with and without the symbol, both seen so), and the
//     masks of two kinds differ in at least a quarter of the face's pixels;
//   - the pictures differ: at least a quarter of the face's pixels differ by
//     20 or more between the two kinds.
//
// Without the symbols the second test fails (in grey several kinds are one
// lightness), which shows it can fail. The symbols also go on a player's own
// block pictures.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data_scratch.h"
#include "engine/paths.h"
#include "engine/settings.h"
#include "engine/system.h"
#include "engine/util.h"
#include "world/block_symbols.h"
#include "world/camera.h"
#include "world/draw.h"
#include "game/game.h"
#include "world/texgen.h"
#include "world/texturepool.h"
#include "gl_window.h"

namespace {

using matrix = std::array<std::array<double, 3>, 3>;

struct vision {
    const char *name;
    matrix m;  // on linear RGB
};

const vision VISIONS[] = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
    // Grey: every channel the luminance.
    {"grey",
     {{{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}}},
};

constexpr double VISIBLE = 20.0;  // CIE76 difference that anyone notices at once
constexpr double SHARE = 0.25;    // of the face's pixels

double linear(uint8_t c)
{
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

struct lab {
    double l, a, b;
};

double lab_f(double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; }

// What a pixel looks like under a vision, in CIELAB (D65).
lab seen(const uint8_t *rgb, const matrix &m)
{
    const double in[3] = {linear(rgb[0]), linear(rgb[1]), linear(rgb[2])};
    double c[3];
    for (int i = 0; i < 3; i++) {
        c[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
        c[i] = c[i] < 0 ? 0 : c[i] > 1 ? 1 : c[i];
    }
    const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
    return {116.0 * lab_f(y) - 16.0, 500.0 * (lab_f(x) - lab_f(y)), 200.0 * (lab_f(y) - lab_f(z))};
}

double difference(const lab &p, const lab &q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// A frame read back: RGB rows from the bottom.
struct picture {
    std::vector<uint8_t> rgb;
    const uint8_t *at(size_t i) const { return &rgb[3 * i]; }
};

// One view of a block: the detail setting (texture size), the turn of its
// plane in degrees.
struct view {
    int detail;
    float angle;
};

class BlockSymbols : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(open_gl_window()) << allegro_error;
        mwk_system.settings = &settings;
        zk_game.play_state = STATE_PLAY;
    }
    void TearDown() override
    {
        glDeleteTextures(ZK_TEX_COUNT, zk_texturepool);
        glDeleteTextures(ZK_BLOCK_KINDS, zk_symbol_textures);
        mwk_system.settings = nullptr;
        mwk_paths = mwk_paths_record{};
    }

    // The textures of the pool at this detail, from the recipes (or from
    // pictures in the scratch data/).
    void build(int detail)
    {
        glDeleteTextures(ZK_TEX_COUNT, zk_texturepool);
        glDeleteTextures(ZK_BLOCK_KINDS, zk_symbol_textures);
        settings.detail = detail;
        zk_texgen_build();
    }

    // The camera of a 9-cube's level start at 640 x 480.
    static void home_camera()
    {
        const int n = 9;
        vexil_cam = vexil_cam_record{};
        vexil_cam_set(0, 0, 0, static_cast<float>(-M_PI / 2), 0, 2 * mwk_length(3 * n, 3 * n), 15);
        vexil_cam_update();
    }

    // The front face of the middle block of the front face of a 9-cube, its
    // plane turned by `angle` degrees as the plane pass turns it; drawn with
    // the kind's texture, or untextured in white when kind is 0.
    static picture draw(int kind, float angle)
    {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        home_camera();
        vexil_cam_apply();
        glRotatef(angle, 0, 1, 0);
        if (kind == 0) {
            glDisable(GL_TEXTURE_2D);
            glColor3f(1, 1, 1);
            zk_block_draw_f(0, 0, 24);
            glEnable(GL_TEXTURE_2D);
        } else {
            zk_block_draw(0, 0, 24, static_cast<uint8_t>(kind), 0, ZK_FACE_FRONT);
        }
        glFinish();
        picture p;
        p.rgb.resize(640 * 480 * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 640, 480, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
        return p;
    }

    // The face's pixels.
    static std::vector<size_t> footprint(float angle)
    {
        const picture white = draw(0, angle);
        std::vector<size_t> face;
        for (size_t i = 0; i < 640 * 480; i++)
            if (white.at(i)[0] > 128)
                face.push_back(i);
        return face;
    }

    // The eight kinds drawn on the face, with or without their symbols.
    std::vector<picture> kinds(float angle, bool symbols)
    {
        settings.block_symbols = symbols ? 1 : 0;
        std::vector<picture> all;
        for (int kind = 1; kind <= ZK_BLOCK_KINDS; kind++)
            all.push_back(draw(kind, angle));
        return all;
    }

    mwk_settings settings{};
    scratch_dir dir;
};

// The share of the face where two pictures, seen through `m`, differ visibly.
double differing(const picture &p, const picture &q, const std::vector<size_t> &face, const matrix &m)
{
    size_t n = 0;
    for (size_t i : face)
        n += difference(seen(p.at(i), m), seen(q.at(i), m)) >= VISIBLE;
    return static_cast<double>(n) / face.size();
}

std::vector<bool> symbol_mask(const picture &with, const picture &without, const std::vector<size_t> &face,
                              const matrix &m)
{
    std::vector<bool> mask;
    for (size_t i : face)
        mask.push_back(difference(seen(with.at(i), m), seen(without.at(i), m)) >= VISIBLE);
    return mask;
}

double mask_difference(const std::vector<bool> &a, const std::vector<bool> &b)
{
    size_t n = 0;
    for (size_t i = 0; i < a.size(); i++)
        n += a[i] != b[i];
    return static_cast<double>(n) / a.size();
}

TEST_F(BlockSymbols, EveryPairOfKindsStaysDistinctInEachVision)
{
    const view views[] = {{0, 0.0f}, {1, 0.0f}, {1, 45.0f}, {0, 45.0f}};
    for (const view &v : views) {
        build(v.detail);
        const std::vector<size_t> face = footprint(v.angle);
        // The smallest face the game shows is about 40 pixels on a side.
        ASSERT_GT(face.size(), v.angle == 0.0f ? 1600u : 500u) << "detail " << v.detail << " angle " << v.angle;
        const std::vector<picture> with = kinds(v.angle, true);
        const std::vector<picture> without = kinds(v.angle, false);
        double least_mask = 1.0, least_picture = 1.0;
        for (const vision &eye : VISIONS) {
            std::vector<std::vector<bool>> masks;
            for (int k = 0; k < ZK_BLOCK_KINDS; k++)
                masks.push_back(symbol_mask(with[k], without[k], face, eye.m));
            for (int i = 0; i < ZK_BLOCK_KINDS; i++)
                for (int j = i + 1; j < ZK_BLOCK_KINDS; j++) {
                    SCOPED_TRACE(testing::Message() << "kinds " << i + 1 << " and " << j + 1 << ", " << eye.name
                                                    << ", detail " << v.detail << ", plane turned " << v.angle);
                    const double symbols = mask_difference(masks[i], masks[j]);
                    const double pictures = differing(with[i], with[j], face, eye.m);
                    EXPECT_GE(symbols, SHARE) << "symbols";
                    EXPECT_GE(pictures, SHARE) << "pictures";
                    least_mask = std::min(least_mask, symbols);
                    least_picture = std::min(least_picture, pictures);
                }
        }
        std::printf("detail %d, plane turned %2.0f degrees: face of %zu pixels; least difference of two "
                    "kinds' symbols %.3f, of their pictures %.3f\n",
                    v.detail, v.angle, face.size(), least_mask, least_picture);
    }
}

TEST_F(BlockSymbols, WithoutThemSomeKindsLookAlike)
{
    build(1);
    const std::vector<size_t> face = footprint(0.0f);
    const std::vector<picture> plain = kinds(0.0f, false);
    const matrix &grey = VISIONS[3].m;
    double least = 1.0;
    for (int i = 0; i < ZK_BLOCK_KINDS; i++)
        for (int j = i + 1; j < ZK_BLOCK_KINDS; j++)
            least = std::min(least, differing(plain[i], plain[j], face, grey));
    std::printf("without symbols, in grey: least difference of two kinds' pictures %.3f\n", least);
    EXPECT_LT(least, SHARE);
    // And the switch changes nothing else: off, a kind draws its plain texture.
    settings.block_symbols = 0;
    for (int k = 1; k <= ZK_BLOCK_KINDS; k++)
        EXPECT_EQ(zk_block_texture(k), zk_texturepool[k - 1]) << k;
    settings.block_symbols = 1;
    for (int k = 1; k <= ZK_BLOCK_KINDS; k++) {
        EXPECT_EQ(zk_block_texture(k), zk_symbol_textures[k - 1]) << k;
        EXPECT_NE(zk_symbol_textures[k - 1], zk_texturepool[k - 1]) << k;
    }
    EXPECT_EQ(zk_block_texture(0), 0u);
    EXPECT_EQ(zk_block_texture(9), 0u);
}

// A player's picture gets the symbol of its kind, stretched over the
// picture's own sides: dark on a light picture, light on a dark one; the
// rest of the picture stays as it was.
TEST_F(BlockSymbols, PlayersPicturesGetTheSymbolsToo)
{
    const struct {
        int kind, w, h;
        int grey;       // the picture is one grey
        uint8_t shade;  // of the symbol
    } cases[] = {{3, 64, 64, 200, 0}, {5, 32, 128, 40, 255}, {8, 256, 32, 90, 255}, {1, 32, 32, 250, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "block" << c.kind << ".tga of " << c.w << " x " << c.h);
        BITMAP *bmp = create_bitmap(c.w, c.h);
        clear_to_color(bmp, makecol(c.grey, c.grey, c.grey));
        char name[64];
        std::snprintf(name, sizeof name, "data/block%d.tga", c.kind);
        ASSERT_EQ(save_tga(name, bmp, nullptr), 0);
        destroy_bitmap(bmp);
        build(1);
        EXPECT_EQ(texture_side(zk_texturepool[c.kind - 1], GL_TEXTURE_WIDTH), c.w);
        const GLuint symbol = zk_symbol_textures[c.kind - 1];
        ASSERT_NE(symbol, 0u);
        // At least 64 texels a side, so that the symbol stays sharp.
        const int w = std::max(c.w, 64), h = std::max(c.h, 64);
        ASSERT_EQ(texture_side(symbol, GL_TEXTURE_WIDTH), w);
        ASSERT_EQ(texture_side(symbol, GL_TEXTURE_HEIGHT), h);
        std::vector<uint8_t> texels(static_cast<size_t>(w) * h * 4);
        glBindTexture(GL_TEXTURE_2D, symbol);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        int inside = 0, outside = 0, wrong = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                // Allegro's rows run downward; AllegroGL uploads them bottom
                // row first, so row 0 of the texture is the picture's bottom.
                const float d = zk_symbol_distance(c.kind, (x + 0.5f) / w, 1.0f - (y + 0.5f) / h);
                const uint8_t *t = &texels[(static_cast<size_t>(y) * w + x) * 4];
                if (d < -0.03f) {
                    ++inside;
                    wrong += t[0] != c.shade || t[3] != 255;
                } else if (d > 0.1f) {
                    ++outside;
                    wrong += t[0] != c.grey || t[1] != c.grey || t[2] != c.grey;
                }
            }
        EXPECT_GT(inside, w * h / 8);
        EXPECT_GT(outside, w * h / 20);
        EXPECT_EQ(wrong, 0);
        std::remove(name);
    }
}

// The shapes themselves: each covers a fair part of the face and none leaves
// it; outside 1 .. 8 there is none.
TEST(BlockSymbolShapes, EachCoversAFairPartOfTheFaceInsideIt)
{
    const int n = 64;
    for (int kind = 1; kind <= 8; kind++) {
        int covered = 0, near_edge = 0;
        for (int y = 0; y < n; y++)
            for (int x = 0; x < n; x++) {
                const float u = (x + 0.5f) / n, v = (y + 0.5f) / n;
                const bool in = zk_symbol_distance(kind, u, v) <= 0.0f;
                covered += in;
                near_edge += in && (u < 0.06f || u > 0.94f || v < 0.06f || v > 0.94f);
            }
        EXPECT_GT(covered, n * n / 5) << kind;
        EXPECT_LT(covered, n * n * 3 / 5) << kind;
        EXPECT_EQ(near_edge, 0) << kind;
    }
    EXPECT_GT(zk_symbol_distance(0, 0.5f, 0.5f), 0.0f);
    EXPECT_GT(zk_symbol_distance(9, 0.5f, 0.5f), 0.0f);
    EXPECT_TRUE(zk_symbol_dark(0.5f));
    EXPECT_FALSE(zk_symbol_dark(0.1f));
}

}  // namespace
