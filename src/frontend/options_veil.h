// The red veil over the background of the controls and visuals screens, and
// of HOW TO PLAY's pages.
#pragma once

// Its alpha at the top: full while the screen stands still, none once it is
// 640 or more units out (the offset truncated toward zero).
float zk_veil_alpha(float slide);

// Drawn over the whole window. `darker` lays a black of that opacity over the
// veil in the same pass, for a page that is read rather than glanced at: one
// quad whose colour and alpha are the two layers composed, so the renderer
// blends the window's pixels once, not twice.
void zk_options_veil(float darker = 0.0f);
