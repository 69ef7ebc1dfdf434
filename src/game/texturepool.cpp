/*
 * Gives storage to zk_texturepool, whose entries are all zero at startup.
 */
#include "game/texturepool.h"

uint32_t zk_texturepool[ZK_TEX_COUNT];
