/*
 * Defines the flow's shared state, all zero at program start.
 */
#include "flow/globals.h"

float fskip_hold;
float fader, fadeg, fadeb;
float fadea;
uint8_t time_fx, combo_fx, bonus_fx, fxd, afm;
int32_t menu_sel;
float menu_fx;
int32_t menu_sys, menu_tar, menu_dir, menu_ofs;
int32_t gameover, pauseexit;
uint8_t menu_hall_replay[5];
char menu_notice[64];
int32_t menu_notice_steps;
uint8_t comp;
// Nine letters plus the terminating zero.
char hien[10];
