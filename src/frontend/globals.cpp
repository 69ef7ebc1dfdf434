/*
 * Defines the single zero-initialised record of screen state and binds the plain names to its
 * fields as references, so a write through either is seen through both.
 */
#include "frontend/globals.h"

zk_screen_record zk_screen;

float &fskip_hold = zk_screen.fskip_hold;
float &fader = zk_screen.fader, &fadeg = zk_screen.fadeg, &fadeb = zk_screen.fadeb;
float &fadea = zk_screen.fadea;
uint8_t &time_fx = zk_screen.time_fx, &combo_fx = zk_screen.combo_fx, &bonus_fx = zk_screen.bonus_fx,
        &fxd = zk_screen.fxd, &afm = zk_screen.afm;
int32_t &menu_sel = zk_screen.menu_sel;
float &menu_fx = zk_screen.menu_fx;
int32_t &menu_sys = zk_screen.menu_sys, &menu_tar = zk_screen.menu_tar,
        &menu_dir = zk_screen.menu_dir, &menu_ofs = zk_screen.menu_ofs;
int32_t &gameover = zk_screen.gameover, &pauseexit = zk_screen.pauseexit;
uint8_t &comp = zk_screen.comp;
// A reference to the whole array, so sizeof still gives 5 bytes, not a pointer's size.
uint8_t (&menu_hall_replay)[5] = zk_screen.menu_hall_replay;
char (&menu_notice)[64] = zk_screen.menu_notice;
int32_t &menu_notice_steps = zk_screen.menu_notice_steps;

// A threshold, not a test for exact zero: 0.005 already counts as cleared.
int level_start_ready() { return fadea < 0.01f; }

// Compared before subtracting, so 3 down by 5 gives 0 instead of wrapping to 254.
uint8_t zk_fx_timer_down(uint8_t value, int step) { return value <= step ? 0 : value - step; }
// Likewise 245 up by 20 stops at 250, where the sum 265 would wrap to 9.
uint8_t zk_fx_timer_up(uint8_t value, int step) { return value > 250 - step ? 250 : value + step; }
