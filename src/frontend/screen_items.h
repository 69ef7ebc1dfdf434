// What each screen shows, built from the game record, the settings and the
// flow's globals as they stand. The screens draw these lists; tests read them.
#pragma once

#include <vector>

#include "frontend/text_list.h"

// HOW TO PLAY, page n (0 .. MENU_HOWTO_PAGES - 1); nothing for another n.
zk_text_list menu_howto_items(int n);

// The control table: labels and key names of the ten controls; the label of
// control `highlight` is red (-1 for none).
zk_text_list menu_controls_table_items(int highlight);
// The key name of a control code, or nullptr when the row shows none.
const char *menu_key_name(int32_t code);
// What control `control` (0 .. 9) is pressed with, in the language of the
// device pressed last: the controller's button ("A", "LB", "CROSS") after a
// controller, the key otherwise; nullptr when it has none there.
const char *menu_control_name(int control);
// The controls in their order of the settings (mwk_settings::controls).
enum {
    MENU_CONTROL_UP, MENU_CONTROL_DOWN, MENU_CONTROL_LEFT, MENU_CONTROL_RIGHT, MENU_CONTROL_ROTLEFT,
    MENU_CONTROL_ROTRIGHT, MENU_CONTROL_OK, MENU_CONTROL_CANCEL, MENU_CONTROL_CAMLEFT, MENU_CONTROL_CAMRIGHT,
};
// The word a prompt names control `control` by: after a controller press
// its button ("A", "D-PAD RIGHT"), else `word` (English, marked LANG_N;
// shown translated), as the prompt says it for the keys (also for a control
// the controller has no button for).
const char *menu_prompt_word(int control, const char *word);

// Visuals screen: the on/off rings.
struct zk_ring {
    float x0, y0, x1, y1;
    bool on;
};
std::vector<zk_ring> menu_setperf_rings();
// The language chosen, beside LANGUAGE on the visuals screen.
void menu_setperf_language_add(zk_text_list &list);

// Audio screen: the bar parts and the "OFF" labels.
struct zk_bar_part {
    float x0, x1;  // horizontal extent
    float y0;      // middle line; the part reaches 10 units above and below
    bool green;    // green volume part, else the red rest
};
std::vector<zk_bar_part> menu_setaudio_bars();
zk_text_list menu_setaudio_off_items();

// Hall of fame: the five entries' rows, and the notice under them (a refused
// replay, or what Ok does on the chosen entry).
zk_text_list menu_halloffame_rows();
void menu_halloffame_notice_add(zk_text_list &list);

// Name entry.
struct zk_rect {
    float x0, y0, x1, y1;
};
zk_text_list zk_hiscore_entry_items();
// The ring around the selected key; none when menu_sel is outside 0 .. 27.
bool zk_hiscore_entry_ring(zk_rect *ring);

// Intro, title and ending.
struct zk_picture {
    float x0, y0, x1, y1;
    float r, g, b;
};
zk_picture zk_intro_picture();
zk_text_list zk_intro_items();
zk_picture zk_title_picture();
zk_text_list zk_ending_items();

enum { ZK_STRINGLETS = 48 };
extern const char *const stringlets[ZK_STRINGLETS];
