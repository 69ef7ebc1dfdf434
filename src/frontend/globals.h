// Globals of the game flow, shared between the controllers (which write
// them) and the screens (which only read them). All start at 0.
#pragma once

#include <cstdint>

#include "hiscore/hiscore.h"  // hien, the name typed for the hall of fame

// The values themselves, in one record so that they are reset and saved
// whole; the names below are the ones the screens and controllers use.
struct zk_screen_record {
    float fskip_hold;             // frame-skip balance in milliseconds
    float fader, fadeg, fadeb;    // colour of the fade curtain
    float fadea;                  // strength of the curtain, 0.0 .. 1.0
    uint8_t time_fx, combo_fx, bonus_fx, fxd, afm;  // effect timers, 0 shown .. 250 hidden
    int32_t menu_sel;             // selected menu item; the intro's timer
    float menu_fx;                // menu slide offset; timer of play and ending
    int32_t menu_sys, menu_tar, menu_dir, menu_ofs;
    int32_t gameover, pauseexit;
    uint8_t comp;                 // 1 unless the level being finished is the last
    // The hall of fame's rows whose game has a replay kept (1), and a notice
    // under the rows (a refused replay) with the logic steps it still stands.
    uint8_t menu_hall_replay[5];
    char menu_notice[64];
    int32_t menu_notice_steps;
    uint8_t replay_mark;          // 1 while a kept game is watched: the HUD says so
    uint8_t practice;             // 1 in a practice game: the HUD says so, the pause box has RESTART LEVEL
    uint32_t banner_best;         // the player's best in the level starting, for its banner; 0 none
};

extern zk_screen_record zk_screen;

extern float &fskip_hold;
extern float &fader, &fadeg, &fadeb;
extern float &fadea;
extern uint8_t &time_fx, &combo_fx, &bonus_fx, &fxd, &afm;
extern int32_t &menu_sel;
extern float &menu_fx;
extern int32_t &menu_sys, &menu_tar, &menu_dir, &menu_ofs;
extern int32_t &gameover, &pauseexit;
extern uint8_t &comp;
extern uint8_t (&menu_hall_replay)[5];
extern char (&menu_notice)[64];
extern int32_t &menu_notice_steps;

// An 8-bit effect timer (time_fx, combo_fx, bonus_fx) moved by `step`
// toward 0 (shown) or 250 (hidden), never past either.
uint8_t zk_fx_timer_down(uint8_t value, int step);
uint8_t zk_fx_timer_up(uint8_t value, int step);

// 1 once the level banner takes Ok or Cancel: the curtain has cleared.
int level_start_ready();
