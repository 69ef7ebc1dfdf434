// Procedural textures: numbered recipes painted into memory bitmaps with
// Allegro's software primitives, finished and uploaded as masked textures.
#pragma once

#include <cstdint>

struct BITMAP;

// Fills every slot of zk_texturepool; needs system.dat loaded and a GL context.
void zk_texgen_build();

// Paints recipe `recipe` at size x size pixels (block recipes 0..7 may come
// from a picture blockN.tga instead) and returns the texture name, 0 when
// the scratch bitmap cannot be made.
uint32_t zk_texgen(uint32_t size, uint8_t recipe);

// The picture of recipe `recipe` before its upload: the block image that
// replaces it, or the recipe painted at size x size pixels; NULL when the
// scratch bitmap cannot be made. The caller destroys it.
BITMAP *zk_texgen_bitmap(uint32_t size, uint8_t recipe);

// Paints a recipe into an existing bitmap (square, side = its width).
void zk_texgen_paint(BITMAP *bmp, uint8_t recipe);

// The block image that replaces recipe 0..7: the first of its pictures (the
// player's own, then the data folder's) that loads and is 32..256 pixels (a
// power of two) on each side, or NULL. The caller destroys it.
BITMAP *zk_texgen_block_image(uint8_t recipe);

// Finishing steps; each does nothing for a NULL bitmap.
void zk_texgen_noise(BITMAP *bmp, uint8_t alpha);
void zk_texgen_bevel(BITMAP *bmp);
void zk_texgen_interpolate(BITMAP *bmp);
void zk_texgen_frame(BITMAP *bmp);
