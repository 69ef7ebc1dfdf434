/*
 * Holds the texture tables and picks a block's side texture, falling back to the plain one without
 * settings, symbols or a symbol texture.
 */
#include "world/texturepool.h"

#include "engine/system.h"

uint32_t zk_texturepool[ZK_TEX_COUNT];
uint32_t zk_symbol_textures[ZK_BLOCK_KINDS];

uint32_t zk_block_texture(int kind)
{
    if (kind < 1 || kind > ZK_BLOCK_KINDS)
        return 0;
    const mwk_settings *s = mwk_system.settings;
    const uint32_t symbol = zk_symbol_textures[kind - 1];
    if (s && s->block_symbols && symbol)
        return symbol;
    return zk_texturepool[ZK_TEX_BLOCK_FIRST + kind - 1];
}
