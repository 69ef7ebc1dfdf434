#include "game/resources.h"

// Placeholders until the resource loaders land: without them the game
// cannot start, and start-up ends at subsystem 10.
int zk_init() { return 0; }
void zk_exit() {}
int zk_load_level(int) { return 0; }
