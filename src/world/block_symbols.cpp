#include "world/block_symbols.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>

namespace {

// Shapes as signed distances around the face's centre: x to the right, y
// downward, both -0.5 .. 0.5 across the face.
float box(float x, float y, float half_w, float half_h)
{
    const float dx = std::fabs(x) - half_w, dy = std::fabs(y) - half_h;
    const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    return outside + std::min(std::max(dx, dy), 0.0f);
}

float disc(float x, float y, float radius) { return std::hypot(x, y) - radius; }

// A triangle with its apex on the centre line at `apex` and its base at
// `base` (y), `half_base` to either side: the largest distance to the lines
// of its three edges.
float triangle(float x, float y, float apex, float base, float half_base)
{
    const float h = base - apex;
    const float len = std::hypot(half_base, h);
    const float side = (std::fabs(x) * std::fabs(h) - (y - apex) * half_base * (h > 0 ? 1.0f : -1.0f)) / len;
    const float bottom = h > 0 ? y - base : base - y;
    return std::max(side, bottom);
}

// Sizes, in face widths. Strokes are a fifth of the face, so that a symbol
// reads on the smallest blocks; the eight shapes, each grown by its outline,
// differ from one another in more than a quarter of the face (the sizes came
// from a search that made the smallest of those differences as large as it
// could, on faces of 24 to 64 pixels).
constexpr float REACH = 0.42f;   // half the extent of the straight shapes
constexpr float STROKE = 0.10f;  // half the width of a bar, an arm or the ring

float symbol(int kind, float x, float y)
{
    switch (kind) {
    case 1: return std::fabs(disc(x, y, 0.30f)) - STROKE;                        // ring
    case 2: return std::min(box(x, y, STROKE, REACH), box(x, y, REACH, STROKE));  // plus
    case 3: {                                                                     // cross
        const float r = 0.70710678f;
        const float a = (x + y) * r, b = (y - x) * r;
        const float arms = std::min(box(a, b, 0.11f, 1.0f), box(a, b, 1.0f, 0.11f));
        return std::max(arms, box(x, y, REACH, REACH));
    }
    case 4: return triangle(x, y, -REACH, 0.38f, REACH);                          // triangle up
    case 5: return triangle(x, y, REACH, -0.38f, REACH);                          // triangle down
    case 6:                                                                       // two bars
        return std::min(box(x, y - 0.24f, REACH, STROKE), box(x, y + 0.24f, REACH, STROKE));
    case 7:                                                                       // two columns
        return std::min(box(x - 0.24f, y, STROKE, REACH), box(x + 0.24f, y, STROKE, REACH));
    case 8: return std::max(box(x, y, REACH, REACH), -box(x, y, 0.22f, 0.22f));  // frame
    default: return 1.0f;
    }
}

// Relative luminance of an sRGB channel value.
float linear(int c)
{
    const float s = c / 255.0f;
    return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
}

float luminance(int r, int g, int b) { return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b); }

// Mean luminance of the picture, its transparent pixels left out.
float mean_luminance(BITMAP *bmp)
{
    const int mask = bitmap_mask_color(bmp);
    double sum = 0.0;
    long n = 0;
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++) {
            const int c = getpixel(bmp, x, y);
            if (c == mask)
                continue;
            sum += luminance(getr(c), getg(c), getb(c));
            n++;
        }
    return n ? static_cast<float>(sum / n) : 0.0f;
}

// How much of a pixel a shape covers, from its distance in pixels.
float coverage(float distance_px) { return std::clamp(0.5f - distance_px, 0.0f, 1.0f); }

int mix(int a, int b, float t) { return static_cast<int>(std::lround(a + (b - a) * t)); }

}  // namespace

float zk_symbol_distance(int kind, float u, float v) { return symbol(kind, u - 0.5f, v - 0.5f); }

// Black stands out more than white (by contrast ratio) from a colour whose
// luminance is above 0.179.
bool zk_symbol_dark(float luminance) { return luminance > 0.179f; }

void zk_symbol_paint(BITMAP *bmp, int kind)
{
    if (!bmp || kind < 1 || kind > 8 || bmp->w < 1 || bmp->h < 1)
        return;
    const bool dark = zk_symbol_dark(mean_luminance(bmp));
    const int fill = dark ? 0 : 255, edge = 255 - fill;
    // Pixels per face width; the outline is 3.5 % of the face, at least 1.5 pixels.
    const float scale = 0.5f * (bmp->w + bmp->h);
    const float outline = std::max(0.035f, 1.5f / scale);
    const int mask = bitmap_mask_color(bmp);
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++) {
            const float d = zk_symbol_distance(kind, (x + 0.5f) / bmp->w, (y + 0.5f) / bmp->h);
            const float a_edge = coverage((d - outline) * scale), a_fill = coverage(d * scale);
            if (a_edge <= 0.0f)
                continue;
            const int c = getpixel(bmp, x, y);
            int rgb[3] = {getr(c), getg(c), getb(c)};
            for (int &ch : rgb)
                ch = mix(mix(ch, edge, a_edge), fill, a_fill);
            int out = makecol(rgb[0], rgb[1], rgb[2]);
            if (out == mask)
                out = makecol(rgb[0], rgb[1] + 1, rgb[2]);  // never transparent
            putpixel(bmp, x, y, out);
        }
}

BITMAP *zk_symbol_picture(BITMAP *block, int kind)
{
    if (!block)
        return nullptr;
    const int w = std::max(block->w, static_cast<int>(ZK_SYMBOL_SIDE));
    const int h = std::max(block->h, static_cast<int>(ZK_SYMBOL_SIDE));
    BITMAP *copy = create_bitmap(w, h);
    if (!copy)
        return nullptr;
    stretch_blit(block, copy, 0, 0, block->w, block->h, 0, 0, w, h);
    zk_symbol_paint(copy, kind);
    return copy;
}
