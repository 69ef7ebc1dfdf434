// The painting recipes, one per texture slot. Coordinates are Allegro's:
// x to the right, y downward, rectangle corners inclusive.
#include "world/texgen.h"

#include <allegro.h>

namespace {

void trans_on() { drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0); }
void trans_off() { drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0); }

// Radii shrink with the texture size and go negative on tiny textures:
// such a disc is empty (Allegro's circlefill must not see it).
void disc(BITMAP *bmp, int x, int y, int radius, int colour)
{
    if (radius >= 0)
        circlefill(bmp, x, y, radius, colour);
}

// Block kinds 1..8: a base colour, a vertical gradient whose channels are
// either the high ramp H (100..255) or the low ramp L (0..55), then all four
// finishing steps. Row 0 keeps the base colour; row n is off the bitmap.
struct block_colours {
    int base[3];
    bool high[3];  // channel follows H (true) or L (false)
};

const block_colours block_table[8] = {
    {{255, 255, 255}, {true, true, true}},    // white
    {{255, 55, 255}, {true, false, true}},    // magenta
    {{55, 255, 255}, {false, true, true}},    // cyan
    {{255, 255, 55}, {true, true, false}},    // yellow
    {{55, 55, 255}, {false, false, true}},    // blue
    {{55, 255, 55}, {false, true, false}},    // green
    {{255, 55, 55}, {true, false, false}},    // red
    {{55, 55, 55}, {false, false, false}},    // black
};

void paint_block(BITMAP *bmp, int n, const block_colours &c)
{
    clear_to_color(bmp, makecol(c.base[0], c.base[1], c.base[2]));
    for (int i = 0; i < n; i++) {
        int hi = static_cast<int>(155.0 / n * i + 100.0);
        int lo = static_cast<int>(55.0 / n * i);
        int ch[3];
        for (int k = 0; k < 3; k++)
            ch[k] = c.high[k] ? hi : lo;
        line(bmp, 0, n - i, n, n - i, makecol(ch[0], ch[1], ch[2]));
    }
    zk_texgen_noise(bmp, 100);
    zk_texgen_bevel(bmp);
    zk_texgen_interpolate(bmp);
    zk_texgen_frame(bmp);
}

// Top and bottom faces: a disc that shrinks and brightens toward the centre.
void paint_cap(BITMAP *bmp, int n, int m)
{
    clear_to_color(bmp, makecol(155, 155, 155));
    for (int i = 0; i < n; i++) {
        int v = static_cast<int>(255.0 / n * i);
        disc(bmp, m, m, n - i + 1, makecol(v, v, v));
    }
    zk_texgen_noise(bmp, 60);
    zk_texgen_interpolate(bmp);
    zk_texgen_frame(bmp);
}

// A glowing spot that darkens outward.
void paint_spark(BITMAP *bmp, int n, int m)
{
    clear_to_color(bmp, makecol(0, 0, 0));
    disc(bmp, m, m, n / 9 + 4, makecol(255, 0, 0));
    disc(bmp, m, m, n / 9 + 2, makecol(255, 255, 0));
    disc(bmp, m, m, n / 9, makecol(255, 255, 255));
    trans_on();
    for (int i = 0; i < n; i++) {
        set_trans_blender(255, 255, 255, (155 / n) * i + 100);
        circle(bmp, m, m, i + 1, 0);
    }
    trans_off();
    zk_texgen_interpolate(bmp);
    zk_texgen_interpolate(bmp);
}

// A disc of red and grey rings.
void paint_ring(BITMAP *bmp, int n, int m)
{
    clear_to_color(bmp, makecol(0, 0, 0));
    disc(bmp, m, m, n / 3, makecol(155, 55, 55));
    disc(bmp, m, m, n / 3 - 2, makecol(155, 155, 155));
    disc(bmp, m, m, n / 3 - 4, makecol(155, 55, 55));
    disc(bmp, m, m, n / 3 - 6, makecol(50, 0, 0));
    zk_texgen_interpolate(bmp);
    zk_texgen_interpolate(bmp);
}

// A quarter of concentric rings from the lower left corner with a rounded
// grey bar across it.
void paint_panel(BITMAP *bmp, int n)
{
    static const struct { int inset, r, g, b; } rings[] = {
        {2, 155, 155, 255}, {4, 255, 255, 255},  {6, 155, 155, 255}, {8, 150, 150, 150},
        {18, 155, 155, 255}, {20, 255, 255, 255}, {22, 155, 155, 255}, {24, 50, 50, 250},
    };
    clear_to_color(bmp, makecol(0, 0, 0));
    for (const auto &ring : rings)
        disc(bmp, 0, n - 1, n - ring.inset, makecol(ring.r, ring.g, ring.b));
    rectfill(bmp, 0, 32, n - 22, 75, makecol(255, 255, 255));
    disc(bmp, n - 22, 54, 21, makecol(255, 255, 255));
    disc(bmp, n - 22, 54, 18, makecol(100, 100, 100));
    rectfill(bmp, 0, 35, n - 22, 72, makecol(100, 100, 100));
}

// A 2 x 2 checker with light and dark edges, tiled behind the menus.
void paint_menu_pattern(BITMAP *bmp, int n, int m)
{
    clear_to_color(bmp, makecol(119, 119, 153));
    rectfill(bmp, 0, 0, m, m, makecol(169, 169, 183));
    rectfill(bmp, m, m, n, n, makecol(169, 169, 183));
    trans_on();
    set_trans_blender(105, 105, 105, 105);
    const int t = m > 0 ? n / m : n;  // edge width, 2 pixels at any real size
    rectfill(bmp, 0, 0, m, t, makecol(255, 255, 255));
    rectfill(bmp, m, m, n, m + t, makecol(255, 255, 255));
    rectfill(bmp, m, 0, n, t, makecol(0, 0, 0));
    rectfill(bmp, 0, m, m, m + t, makecol(0, 0, 0));
    trans_off();
    zk_texgen_interpolate(bmp);
    zk_texgen_interpolate(bmp);
}

// Four bright corner brackets on black.
void paint_selector(BITMAP *bmp, int n)
{
    const int a = n / 10, e = n / 8, q = n / 4, s = n / 6;
    clear_to_color(bmp, makecol(255, 255, 255));
    rectfill(bmp, a, a, n - a, n - a, makecol(255, 155, 155));
    rectfill(bmp, e, e, n - e, n - e, makecol(155, 55, 55));
    rectfill(bmp, 0, q, n, n - q, 0);
    rectfill(bmp, q, 0, n - q, n, 0);
    rectfill(bmp, s, s, n - s, n - s, 0);
    zk_texgen_interpolate(bmp);
}

// The "off" marker: a pink ring.
void paint_off(BITMAP *bmp, int n, int m)
{
    clear_to_color(bmp, 0);
    disc(bmp, m, m, n / 3, makecol(255, 155, 155));
    disc(bmp, m, m, n / 4, 0);
    zk_texgen_interpolate(bmp);
}

// The "on" marker: a green ring around a white dot.
void paint_on(BITMAP *bmp, int n, int m)
{
    clear_to_color(bmp, 0);
    disc(bmp, m, m, n / 3, makecol(155, 255, 155));
    disc(bmp, m, m, n / 4, 0);
    disc(bmp, m, m, n / 4 - 3, makecol(255, 255, 255));
    zk_texgen_interpolate(bmp);
}

}  // namespace

void zk_texgen_paint(BITMAP *bmp, uint8_t recipe)
{
    if (!bmp)
        return;
    const int n = bmp->w;
    const int m = n / 2;
    if (recipe < 8) {
        paint_block(bmp, n, block_table[recipe]);
        return;
    }
    switch (recipe) {
    case 8: paint_cap(bmp, n, m); break;
    case 9: paint_spark(bmp, n, m); break;
    case 10: paint_ring(bmp, n, m); break;
    case 11: paint_panel(bmp, n); break;
    case 14: paint_menu_pattern(bmp, n, m); break;
    case 16: paint_selector(bmp, n); break;
    case 17: paint_off(bmp, n, m); break;
    case 18: paint_on(bmp, n, m); break;
    default: clear_to_color(bmp, makecol(255, 0, 0)); break;  // no such recipe
    }
}
