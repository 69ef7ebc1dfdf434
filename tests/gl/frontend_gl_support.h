// A real 640x480 AllegroGL window for the front-end drawing tests, the
// built-in font as the game font, plain textures in every pool slot, and
// pixel read-back in the screen space of the overlays (x -320 .. 320,
// y -240 .. 240, y up).
#pragma once

// GoogleTest first: the X headers behind AllegroGL define names it uses.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "engine/settings.h"
#include "engine/system.h"
#include "frontend/globals.h"
#include "frontend_sample.h"
#include "frontend_window.h"
#include "game/game.h"
#include "video/frame_stats.h"
#include "world/texturepool.h"

struct gl_pixel {
    int r, g, b;
    bool dark() const { return r < 8 && g < 8 && b < 8; }
};

class FrontendGlTest : public ::testing::Test {
protected:
    mwk_settings settings{};
    DATAFILE system_data[2]{};
    std::vector<unsigned char> pixels;

    void SetUp() override
    {
        ASSERT_TRUE(frontend_open_window()) << "needs an X display: " << allegro_error;

        settings.detail = 1;
        settings.music = 127;
        settings.sfx = 255;
        mwk_system.settings = &settings;

        ASSERT_TRUE(frontend_use_builtin_font(system_data));
        make_textures();

        frontend_reset_flow_globals();
        begin_frame();
    }

    void TearDown() override
    {
        frontend_release_builtin_font();
        mwk_system.settings = nullptr;
        mwk_paths.data = mwk_paths_record{}.data;
    }

    // The game reads its data files from the folder the build wrote them to;
    // false when system.dat is not there.
    static bool use_built_data()
    {
        mwk_paths.data = KESTRIX_BUILT_DATA_DIR;
        return access(KESTRIX_BUILT_DATA_DIR "/system.dat", R_OK) == 0;
    }

    // Every slot gets a small texture: white, except a few patterns that make
    // screenshots readable (checker background, framed pictures, rings).
    void make_textures()
    {
        for (int slot = 0; slot < ZK_TEX_COUNT; ++slot) {
            unsigned char texels[16 * 16 * 4];
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    unsigned char *t = texels + 4 * (y * 16 + x);
                    unsigned char v = 255;
                    const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
                    if (slot == ZK_TEX_MENU_PATTERN)
                        v = ((x / 8 + y / 8) % 2) ? 200 : 90;
                    else if (slot == ZK_TEX_RING || slot == ZK_TEX_ON || slot == ZK_TEX_OFF)
                        v = (edge || x == 1 || y == 1 || x == 14 || y == 14) ? 255 : 0;
                    else if (slot == ZK_TEX_INTRO || slot == ZK_TEX_TITLE ||
                             slot == ZK_TEX_MENU_PICTURE)
                        v = edge ? 255 : static_cast<unsigned char>(60 + 8 * x);
                    t[0] = t[1] = t[2] = v;
                    t[3] = 255;
                }
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
            zk_texturepool[slot] = name;
        }
    }

    void begin_frame(float r = 0, float g = 0, float b = 0)
    {
        glClearColor(r, g, b, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        zk_frame.tris = 0;
    }

    void read_frame()
    {
        glFinish();
        pixels.assign(640 * 480 * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 640, 480, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    }

    // The pixel whose lower left corner is the screen-space point (x, y).
    gl_pixel at(int x, int y) const
    {
        const int px = x + 320, py = y + 240;
        if (px < 0 || px >= 640 || py < 0 || py >= 480)
            return {0, 0, 0};
        const unsigned char *p = &pixels[3 * (py * 640 + px)];
        return {p[0], p[1], p[2]};
    }

    // Bounding box (screen space, inclusive) of the pixels that are not dark
    // within a window of the screen; false when there are none.
    bool lit_box(int x0, int y0, int x1, int y1, int box[4]) const
    {
        bool any = false;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (!at(x, y).dark()) {
                    if (!any) {
                        box[0] = box[2] = x;
                        box[1] = box[3] = y;
                    }
                    any = true;
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
        return any;
    }

    // Saves the frame as PPM into $KESTRIX_SHOTS (if set) for a look by eye.
    void save_shot(const std::string &name) const
    {
        const char *dir = std::getenv("KESTRIX_SHOTS");
        if (!dir || pixels.empty())
            return;
        const std::string path = std::string(dir) + "/" + name + ".ppm";
        FILE *f = std::fopen(path.c_str(), "wb");
        if (!f)
            return;
        std::fprintf(f, "P6\n640 480\n255\n");
        for (int y = 479; y >= 0; --y)
            std::fwrite(&pixels[3 * y * 640], 1, 640 * 3, f);
        std::fclose(f);
    }
};
