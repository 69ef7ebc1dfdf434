// The captions under and over the HUD's numbers.
#pragma once

#include "frontend/text_list.h"

// Captions are printed at this fraction of the game font's size.
constexpr float ZK_HUD_CAPTION_SCALE = 0.65f;

// The captions shown now, placed in the HUD's screen space (where they
// appear, although they are printed smaller).
zk_text_list zk_hud_caption_items();

// Draws them in the HUD's orthographic projection, with its text blending.
void zk_hud_captions_draw();
