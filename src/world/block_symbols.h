// Symbols on the block kinds, so that the kinds differ by more than their
// colour: one bold shape a kind, dark on light blocks and light on dark ones,
// outlined in the other shade, painted over the generated texture or over
// the player's own picture.
#pragma once

#include <cstdint>

struct BITMAP;

// Signed distance from (u, v) to the edge of the symbol of `kind` (1 .. 8),
// in widths of the face: 0 or less inside. u runs to the right and v
// downward, both 0 .. 1 across the face. Another kind has no symbol (1.0).
float zk_symbol_distance(int kind, float u, float v);

// Whether the symbol of a picture whose mean relative luminance is
// `luminance` (0 .. 1) is drawn dark (on a light picture) or light.
bool zk_symbol_dark(float luminance);

// Paints the symbol of `kind` over the whole bitmap, stretched to its width
// and height; nothing for a NULL bitmap or a kind without a symbol.
void zk_symbol_paint(BITMAP *bmp, int kind);

// A copy of a block's picture with the symbol of `kind` on it, at least
// ZK_SYMBOL_SIDE pixels on each side (a smaller picture is stretched first,
// so that the symbol's edges stay sharp on low-detail textures). NULL when
// there is no picture or the copy cannot be made; the caller destroys it.
enum { ZK_SYMBOL_SIDE = 64 };
BITMAP *zk_symbol_picture(BITMAP *block, int kind);
