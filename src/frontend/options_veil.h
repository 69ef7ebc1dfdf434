// The red veil over the background of the controls and visuals screens.
#pragma once

// Its alpha at the top: full while the screen stands still, none once it is
// 640 or more units out (the offset truncated toward zero).
float zk_veil_alpha(float slide);

void zk_options_veil();
