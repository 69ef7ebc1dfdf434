// The numbers of the menu screens (menu_sys, menu_tar) and of the items
// that the states outside the menu open them on. A new screen takes a
// number here; its record is in flow/menus/.
#pragma once

#include <cstdint>

// Menu screens (menu_sys and menu_tar).
enum : int32_t {
    MENU_MAIN = 0,
    MENU_EXITCONFIRM = 1,
    MENU_HALLOFFAME = 2,
    MENU_OPTIONS = 3,
    MENU_SETAUDIO = 4,
    MENU_SETCONTROLS = 5,
    MENU_SETPERF = 6,
    MENU_DEFININGCONTROLS = 7,
    MENU_NEWGAME = 8,
    MENU_HOWTO = 9,        // HOW TO PLAY, its first page; one screen a page
    MENU_HOWTO_LAST = 12,  // its last page
    MENU_NEWGAME_ASK = 13, // a new game asked for while a game is kept: it would be lost
    MENU_YOURGAMES = 14,   // the player's kept replays, the hall of fame's second page
    MENU_LAST = 14,        // the highest number of a screen
    MENU_NONE = -1,        // no screen: an item that opens none
    MENU_START = 254,
    MENU_QUIT = 255,
};

enum : int32_t { MENU_HOWTO_PAGES = MENU_HOWTO_LAST - MENU_HOWTO + 1 };

// The main menu's items. Its five rows start one row above the usual first
// (menu_ofs -1), so that they fit under the title. While a game is kept,
// CONTINUE takes the title's row above them, as item -1.
enum : int32_t {
    MAIN_CONTINUE = -1,
    MAIN_START = 0,
    MAIN_HOWTO = 1,
    MAIN_OPTIONS = 2,
    MAIN_HALLOFFAME = 3,
    MAIN_EXIT = 4,
    MAIN_ITEMS = 5,
    MAIN_OFS = -1,
};

// The visuals screen's items, on rows -3 .. 3 (menu_ofs -3).
enum : int32_t {
    PERF_LANGUAGE = 0,
    PERF_SYMBOLS = 1,
    PERF_FULLSCREEN = 2,
    PERF_EYECANDY = 3,
    PERF_TASK = 4,
    PERF_SAVE = 5,
    PERF_RESET = 6,
    PERF_ITEMS = 7,
    PERF_OFS = -3,
};

// The row of BACK TO MAIN MENU on the hall of fame: the rows above it are
// its entries, which can be chosen to watch their games.
constexpr int32_t MENU_HALL_BACK = 5;
// The band row of its first entry: BACK TO MAIN MENU stands on row 3.
constexpr int32_t MENU_HALL_OFS = 3 - MENU_HALL_BACK;
