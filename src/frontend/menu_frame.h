// Pieces of the menu frame that other screens share.
#pragma once

// Row r of a menu is centred on this y; the title sits at y = 30.
constexpr float zk_menu_row_y(int row) { return -30.0f - 50.0f * row; }

// The glowing band behind row `row`, 40 units tall across the whole width.
// Adds nothing to the triangle count: callers do.
void zk_menu_band(int row);

// Whether menu_base_start draws the band: only while the screen stands still
// and not on the key capture screen nor on the pages of HOW TO PLAY.
bool zk_menu_band_shown();

// The background pattern's texture offset along t for a menu tick count.
float zk_menu_pattern_offset(int ticks);
