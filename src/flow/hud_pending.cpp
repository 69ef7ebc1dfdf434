// Placeholder until the HUD lands.
#include "flow/hud.h"

void zk_hud_draw() {}
