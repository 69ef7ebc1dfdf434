// What the HUD and the result overlays show, built from the game record and
// the flow's globals; zk_hud_draw draws these, tests read them.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/text_list.h"

// The amounts the tally shows, scaled by the difficulty exactly as the points
// that are really added.
struct zk_hud_values {
    int32_t completion;  // per completed level
    int32_t modifier;    // per unit of bonus
    int32_t overkill;    // per block beyond the quota
};

zk_hud_values zk_hud_shown_values();

// The pulse colour of the tally lines, k ticks of phase behind.
zk_rgb zk_hud_pulse(float k);

// Every text of the HUD in drawing order, with the wave radius changes.
zk_text_list zk_hud_text_items();
// The AFTERMATH tally and its prompts (level end only).
void zk_hud_tally_items(zk_text_list &list, const zk_hud_values &values);
// Under the level banner: the level's hint, and the prompt once the banner
// takes Ok (hud_banner.cpp).
void zk_hud_banner_items(zk_text_list &list);
// "PRESS " and the name of the key bound to Ok ("PRESS SPACE"), or "PRESS
// 'OK'" when Ok has no key name.
std::string zk_hud_ok_prompt();
// `format` (translated; its one %s) with that name in place of its %s.
std::string zk_hud_ok_prompt_as(const char *format);
// PRACTICE, the key that takes a watched game over, the best on the banner
// (hud_playon.cpp).
void zk_hud_playon_items(zk_text_list &list);
// The pause box or the give-up question.
void zk_hud_pause_items(zk_text_list &list, float wave);

// The combo and bonus panels: their width, and how far in from a panel's
// outer edge its texts stand.
constexpr float ZK_HUD_PANEL_WIDTH = 128.0f, ZK_HUD_PANEL_TEXT_INSET = 50.0f;
// The outer edge of the combo panel (side -1, the lower left) or the bonus
// panel (side 1, the lower right), whose timer `slide` runs from 0 (the panel
// in the window's corner) to 128 (2 units a tick out, gone).
float zk_hud_panel_outer(int side, int slide);

// The kind (1..8) of the picked-up block, or 0 when nothing is picked or its
// cell has become empty.
int zk_hud_picked_kind();
