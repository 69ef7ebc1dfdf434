// The menu screens as records: each screen's file (this folder) holds one,
// with what the screen shows and what its items do; the controller
// (flow/menu.cpp) finds the record of menu_sys and walks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/settings.h"
#include "frontend/menu_ids.h"
#include "frontend/menu_lines.h"

struct menu_screen {
    // What it shows: the fixed lines (the title first, then the items top
    // down) and its drawing in the menu frame, menu_base_start to
    // menu_base_end.
    const menu_line *lines;
    size_t line_count;
    void (*draw)();
    int32_t items;       // the range of Up and Down; 0: they are ignored
    int32_t open_row;    // highlighted when the screen is opened forward
    int32_t offset;      // the band row of item 0 (menu_ofs)
    int32_t cancel_row;  // highlighted by Cancel; -1: Cancel is ignored
    // What it does; a null action is no action. Ok on item i opens opens[i]
    // forward, where the list is given and names a screen (not MENU_NONE),
    // and takes the ok action otherwise.
    const int32_t *opens;
    void (*opened)();                   // on opening forward (snapshots for RESET CHANGES)
    void (*ok)();                       // Ok on item menu_sel
    void (*left_right)(int32_t delta);  // Left -1, Right +1, each with the "pick" sound
    void (*cancel)();                   // in place of highlighting cancel_row, with its sounds
    void (*after_frame)();              // after each drawn frame
    bool reads_keys;                    // takes the keyboard itself: the gamepad is not polled
};

// The length of a record's list (its lines, its opens).
template <typename T, size_t N>
constexpr size_t menu_count(const T (&)[N])
{
    return N;
}

// The records, one a screen (HOW TO PLAY: one for its pages).
extern const menu_screen menu_main_screen;
extern const menu_screen menu_exitconfirm_screen;
extern const menu_screen menu_halloffame_screen;
extern const menu_screen menu_options_screen;
extern const menu_screen menu_setaudio_screen;
extern const menu_screen menu_setcontrols_screen;
extern const menu_screen menu_setperf_screen;
extern const menu_screen menu_definingcontrols_screen;
extern const menu_screen menu_newgame_screen;
extern const menu_screen menu_howto_screen;

// The record of screen number `screen` (MENU_*), or nullptr for the ends of
// the menu (MENU_START, MENU_QUIT) and numbers that name no screen.
const menu_screen *menu_screen_of(int32_t screen);

// Each screen's drawing, chosen by menu_sys, and what it shows as a list.
void menu_main();
void menu_newgame();
void menu_exitconfirm();
void menu_options();
void menu_setaudio();
void menu_setcontrols();
void menu_setperf();
void menu_definingcontrols();
void menu_halloffame();
zk_text_list menu_main_items();
zk_text_list menu_newgame_items();
zk_text_list menu_exitconfirm_items();
zk_text_list menu_options_items();
zk_text_list menu_setaudio_items();
zk_text_list menu_setcontrols_items();
zk_text_list menu_setperf_items();
zk_text_list menu_definingcontrols_items();
zk_text_list menu_halloffame_items();

// What the screens' actions share (flow/menu.cpp).
// Opens `screen` forward, on its open_row, and takes its `opened` action.
void menu_forward(int32_t screen);
// Back to `screen` with `row` highlighted: the item that led away from it.
void menu_back(int32_t screen, int32_t row);
// The main menu, from any screen that leads back to it.
void menu_back_to_main(int32_t row);
// To a page of HOW TO PLAY or an end of the menu: the highlight stays.
void menu_slide_to(int32_t screen, int32_t direction);
// The whole menu picture: the background, the screen, the curtain.
void menu_draw();
// A line under the hall of fame's rows for a few seconds, in capitals.
void menu_show_notice(const std::string &text);
mwk_settings &menu_settings();
// The music and effects pools at the volumes of the settings.
void menu_volumes_follow();
// 0 from any other value, `on` from 0.
int32_t menu_toggled(int32_t value, int32_t on);
int32_t menu_clamped(int32_t value, int32_t low, int32_t high);
// The ten controls set and bound.
void menu_controls_set_from(const int32_t *codes);
// The keys and controller buttons as the controls screen found them.
void menu_controls_restore();
