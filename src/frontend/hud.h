// The HUD of level play and the result overlays (tally, game over).
#pragma once

void zk_hud_draw();
