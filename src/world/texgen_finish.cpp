// The four finishing steps shared by the recipes.
#include "world/texgen.h"

#include <allegro.h>

#include <algorithm>

#include "engine/util.h"

void zk_texgen_noise(BITMAP *bmp, uint8_t alpha)
{
    if (!bmp)
        return;
    set_trans_blender(100, 100, 100, alpha);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    for (int x = 0; x < bmp->w; x++)
        for (int y = 0; y < bmp->h; y++) {
            int v = std::rand() % 100 + 100;
            putpixel(bmp, x, y, makecol(v, v, v));
        }
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

void zk_texgen_bevel(BITMAP *bmp)
{
    if (!bmp)
        return;
    const int w = bmp->w, h = bmp->h;
    set_trans_blender(100, 100, 100, 127);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(bmp, 0, 0, w, h / 10, makecol(255, 255, 255));
    rectfill(bmp, 0, h, w, h - h / 10, 0);
    rectfill(bmp, 0, 0, w / 10, h, makecol(127, 127, 127));
    rectfill(bmp, w, 0, w - w / 10, h, makecol(127, 127, 127));
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

// 3 x 3 box blur that wraps around the edges, so tiled textures stay seamless.
void zk_texgen_interpolate(BITMAP *bmp)
{
    if (!bmp)
        return;
    const int w = bmp->w, h = bmp->h;
    // A side of one pixel has no neighbours but itself (and mwk_wrap needs a
    // period of at least one): the blur would change nothing.
    if (w < 2 || h < 2)
        return;
    BITMAP *out = create_bitmap(w, h);
    if (!out)
        return;
    static const int offsets[9][2] = {{0, 0},  {-1, 0}, {1, 0},  {0, -1}, {-1, -1},
                                      {1, -1}, {0, 1},  {-1, 1}, {1, 1}};
    for (int x = 0; x < w; x++)
        for (int y = 0; y < h; y++) {
            int r = 0, g = 0, b = 0;
            for (const auto &o : offsets) {
                int c = getpixel(bmp, mwk_wrap(0, x + o[0], w - 1), mwk_wrap(0, y + o[1], h - 1));
                r += getr(c);
                g += getg(c);
                b += getb(c);
            }
            putpixel(out, x, y,
                     makecol(std::clamp(r / 9, 0, 255), std::clamp(g / 9, 0, 255),
                             std::clamp(b / 9, 0, 255)));
        }
    // draw_sprite skips mask-coloured pixels: those keep the unblurred value.
    draw_sprite(bmp, out, 0, 0);
    destroy_bitmap(out);
}

void zk_texgen_frame(BITMAP *bmp)
{
    if (!bmp)
        return;
    rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1, 0);
    set_trans_blender(100, 100, 100, 127);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rect(bmp, 1, 1, bmp->w - 2, bmp->h - 2, 0);
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}
