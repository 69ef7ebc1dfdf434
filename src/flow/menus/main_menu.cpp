// The main menu: START, HOW TO PLAY, OPTIONS, HALL OF FAME and EXIT; while
// a game is kept, CONTINUE above them, with its level and score.
#include "flow/menus/menu_screen.h"

#include "flow/flow.h"
#include "flow/playon.h"
#include "frontend/globals.h"
#include "frontend/text.h"
#include "lang/lang.h"

namespace {

const int ITEM = TEXT_FX_CENTER | TEXT_FX_SHADOW;

// Five items from row -1 up: the title stands a row higher than on the
// other menus, still below the picture.
const menu_line lines[] = {
    {LANG_N("MAIN MENU"), 0, 70, -1.0f, ITEM, ZK_TITLE_RGB},
    {LANG_N("START"), 0, 20, 3.0f, ITEM, ZK_ITEM_RGB},
    {LANG_N("HOW TO PLAY"), 0, -30, 2.5f, ITEM, ZK_ITEM_RGB},
    {LANG_N("OPTIONS"), 0, -80, 2.0f, ITEM, ZK_ITEM_RGB},
    {LANG_N("HALL OF FAME"), 0, -130, 1.5f, ITEM, ZK_ITEM_RGB},
    {LANG_N("EXIT"), 0, -180, 1.0f, ITEM, ZK_RED_RGB},
};

// With a game kept, CONTINUE stands where the title does, on row -2.
char continue_text[160];
menu_line kept_lines[] = {
    {continue_text, 0, 70, 3.5f, ITEM, ZK_ITEM_RGB},
    lines[1], lines[2], lines[3], lines[4], lines[5],
};

const menu_line *shown_lines(size_t &count)
{
    if (!playon.kept) {
        count = menu_count(lines);
        return lines;
    }
    // TRANSLATORS: %d is the level the kept game stands at, %u its score.
    zk_text_format(continue_text, sizeof continue_text, lang_tr("CONTINUE: LEVEL %d, %u POINTS"),
                   static_cast<int>(playon.kept_game.level), static_cast<unsigned>(playon.kept_game.score));
    count = menu_count(kept_lines);
    return kept_lines;
}

// The screen each item opens, in the order of MAIN_START .. MAIN_EXIT.
const int32_t opens[MAIN_ITEMS] = {MENU_NEWGAME, MENU_HOWTO, MENU_OPTIONS, MENU_HALLOFFAME, MENU_EXITCONFIRM};

// Ok on CONTINUE: the kept game at the start of its level, as a new game
// starts; gone (another copy of the game took it), the menu shows what is
// kept now.
void ok()
{
    if (menu_sel != MAIN_CONTINUE)
        return;
    if (playon_continue())
        menu_slide_to(MENU_START, 1);
    else if (!playon.kept)
        menu_sel = MAIN_START;
}

int32_t first_item() { return playon.kept ? MAIN_CONTINUE : MAIN_START; }

}  // namespace

zk_text_list menu_main_items()
{
    size_t count = 0;
    const menu_line *shown = shown_lines(count);
    return menu_lines_items(shown, count);
}

void menu_main()
{
    size_t count = 0;
    const menu_line *shown = shown_lines(count);
    menu_lines_draw(shown, count);
}

extern const menu_screen menu_main_screen = {
    lines, menu_count(lines), menu_main,
    MAIN_ITEMS, MAIN_START, MAIN_OFS, MAIN_EXIT,
    opens, nullptr, ok, nullptr, nullptr, nullptr, false,
    first_item,
};
