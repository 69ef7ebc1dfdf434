// Every screen outside the level. Each draws one frame from the game record
// and the flow's globals; none changes them.
#pragma once

// Menu frame and the screens drawn in it, chosen by menu_sys.
void menu_background();
void menu_base_start();
void menu_base_end();
void menu_main();
void menu_newgame();
void menu_exitconfirm();
void menu_options();
void menu_setaudio();
void menu_setcontrols();
void menu_setperf();
void menu_definingcontrols();
void menu_halloffame();
void menu_howto();  // the page of menu_sys

// Name entry for the hall of fame (drawn over the game-over screen).
void zk_hiscore_entry();

// Intro, title and ending.
void zk_intro();
void zk_title();
void zk_ending_text();
