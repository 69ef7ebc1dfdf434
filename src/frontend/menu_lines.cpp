/*
 * Turns a screen's fixed lines into translated text, shifted by the current slide, and draws them
 * inside the menu frame.
 */
#include "frontend/menu_lines.h"

#include "frontend/globals.h"
#include "frontend/screens.h"
#include "lang/lang.h"

void menu_lines_add(zk_text_list &list, const menu_line *lines, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const menu_line &l = lines[i];
        zk_text_put(list, l.x + l.speed * menu_fx, l.y, l.flags, l.color, lang_tr(l.text));
    }
}

zk_text_list menu_lines_items(const menu_line *lines, size_t count)
{
    zk_text_list list;
    list.reserve(count);
    menu_lines_add(list, lines, count);
    return list;
}

void menu_lines_draw(const menu_line *lines, size_t count)
{
    // This must come first: it sets the flat projection and the blending, which menu_base_end
    // takes back after the text.
    menu_base_start();
    zk_text_list_draw(menu_lines_items(lines, count));
    menu_base_end();
}
