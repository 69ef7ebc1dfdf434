// Every OpenGL texture of the game, one slot per purpose.
#pragma once

#include <cstdint>

enum {
    ZK_TEX_BLOCK_FIRST = 0,   // 0..7: block kinds 1..8
    ZK_TEX_BLOCK_CAP = 8,     // top and bottom faces, dying blocks
    ZK_TEX_SPARK = 9,         // particles of kind 0
    ZK_TEX_RING = 10,         // particles of kind 1, name entry
    ZK_TEX_PANEL = 11,        // HUD panels, menu frame, ending
    ZK_TEX_INTRO = 12,        // system.dat object 1
    ZK_TEX_TITLE = 13,        // system.dat object 2
    ZK_TEX_MENU_PATTERN = 14,
    ZK_TEX_MENU_PICTURE = 15, // system.dat object 3
    ZK_TEX_SELECTOR = 16,
    ZK_TEX_OFF = 17,
    ZK_TEX_ON = 18,
    ZK_TEX_COUNT = 19,
};

extern uint32_t zk_texturepool[ZK_TEX_COUNT];

// The block kinds' side faces once more, each with its kind's symbol (built
// with the pool, released with it).
enum { ZK_BLOCK_KINDS = 8 };
extern uint32_t zk_symbol_textures[ZK_BLOCK_KINDS];

// The texture of a block kind's side faces (kinds 1 .. 8): with its symbol
// while the BlockSymbols setting is on and that texture exists. 0 for
// another kind.
uint32_t zk_block_texture(int kind);
