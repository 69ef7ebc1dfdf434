// Every screen outside the level. Each draws one frame from the game record
// and the flow's globals; none changes them.
#pragma once

// The menu frame; each menu screen draws between menu_base_start and
// menu_base_end (the screens' records, flow/menus/, put the pieces below
// together).
void menu_background();
void menu_base_start();
void menu_base_end();
void menu_howto();  // the page of menu_sys

// Pieces of the option screens and the hall of fame, in the menu frame.
void menu_setaudio_bars_draw();
void menu_setperf_rings_draw();
void menu_controls_divider_draw();  // between the two columns of the controls

// Name entry for the hall of fame (drawn over the game-over screen).
void zk_hiscore_entry();

// Intro, title and ending.
void zk_intro();
void zk_title();
void zk_ending_text();
