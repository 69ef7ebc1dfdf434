// The fixed lines of a menu screen (its title and items) and the drawing of
// a screen that shows nothing else. The screens' records hold the lines.
#pragma once

#include <cstddef>

#include "frontend/text_list.h"

// A line stands at x + speed * menu_fx: during a slide the title moves
// against the items, and the items slide slower from the top row down.
struct menu_line {
    const char *text;  // English, marked LANG_N; shown translated
    float x, y;
    float speed;
    int flags;       // TEXT_FX_*
    zk_rgb color;
};

// The lines as the screen shows them now, in their order.
zk_text_list menu_lines_items(const menu_line *lines, size_t count);
void menu_lines_add(zk_text_list &list, const menu_line *lines, size_t count);

// A plain text menu: the lines in the menu frame, with the band behind the
// highlighted row.
void menu_lines_draw(const menu_line *lines, size_t count);
