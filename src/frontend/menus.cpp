// The four plain text menus: main, new game, exit question and options.
#include <allegro.h>

#include <cstddef>

#include "frontend/globals.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"

namespace {

// x of a line is `speed` times the slide offset: the title moves against the
// items, and the items slide slower from the top row down.
struct menu_line {
    const char *text;
    float y;
    float speed;
    zk_rgb color;
};

template <size_t N>
zk_text_list lines_items(const menu_line (&lines)[N])
{
    zk_text_list list;
    list.reserve(N);
    for (const menu_line &l : lines)
        zk_text_put(list, l.speed * menu_fx, l.y, TEXT_FX_CENTER | TEXT_FX_SHADOW, l.color,
                    l.text);
    return list;
}

template <size_t N>
void draw_lines(const menu_line (&lines)[N])
{
    menu_base_start();
    zk_text_list_draw(lines_items(lines));
    menu_base_end();
}

// Five items from row -1 up: the title stands a row higher than on the
// other menus, still below the picture.
const menu_line main_lines[] = {
    {"MAIN MENU", 70, -1.0f, ZK_TITLE_RGB},
    {"START", 20, 3.0f, ZK_ITEM_RGB},
    {"HOW TO PLAY", -30, 2.5f, ZK_ITEM_RGB},
    {"OPTIONS", -80, 2.0f, ZK_ITEM_RGB},
    {"HALL OF FAME", -130, 1.5f, ZK_ITEM_RGB},
    {"EXIT", -180, 1.0f, ZK_RED_RGB},
};

const menu_line newgame_lines[] = {
    {"NEW GAME", 30, -1.0f, ZK_TITLE_RGB},
    {"EASY", -30, 2.5f, ZK_ITEM_RGB},
    {"NORMAL", -80, 2.0f, ZK_ITEM_RGB},
    {"HARD", -130, 1.5f, ZK_ITEM_RGB},
    {"CANCEL", -180, 1.0f, ZK_RED_RGB},
};

const menu_line exitconfirm_lines[] = {
    {"REALLY EXIT?", 30, -1.0f, ZK_TITLE_RGB},
    {"NO", -30, 1.5f, ZK_ITEM_RGB},
    {"YES", -80, 1.0f, ZK_RED_RGB},
};

const menu_line options_lines[] = {
    {"OPTIONS", 30, -1.0f, ZK_TITLE_RGB},
    {"AUDIO", -30, 2.5f, ZK_ITEM_RGB},
    {"CONTROLS", -80, 2.0f, ZK_ITEM_RGB},
    {"VISUALS/PERFORMANCE", -130, 1.5f, ZK_ITEM_RGB},
    {"BACK TO MAIN MENU", -180, 1.0f, ZK_ITEM_RGB},
};

}  // namespace

zk_text_list menu_main_items() { return lines_items(main_lines); }
zk_text_list menu_newgame_items() { return lines_items(newgame_lines); }
zk_text_list menu_exitconfirm_items() { return lines_items(exitconfirm_lines); }
zk_text_list menu_options_items() { return lines_items(options_lines); }

void menu_main() { draw_lines(main_lines); }
void menu_newgame() { draw_lines(newgame_lines); }
void menu_exitconfirm() { draw_lines(exitconfirm_lines); }
void menu_options() { draw_lines(options_lines); }
