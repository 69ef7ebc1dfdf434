// Game resources: system.dat with the font and pictures, level.dat with the levels.
#pragma once

int zk_init();
void zk_exit();
int zk_load_level(int index);
