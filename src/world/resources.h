// Game resources: system.dat with the font and pictures, and the textures.
#pragma once

#include <cstddef>
#include <cstdint>

struct DATAFILE;

int zk_init();
void zk_exit();

// data/system.dat, checked and loaded, when it holds the font and the three
// pictures; NULL otherwise. zk_init's reading of the file, without OpenGL.
DATAFILE *zk_load_system_data();
