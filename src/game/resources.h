// Game resources: system.dat, level.dat and the textures built from them.
#pragma once

#include <cstdint>

int zk_init();
void zk_exit();
void zk_level_setup(uint8_t size);
