// NEW GAME: the difficulty of the game to start, or CANCEL. On a difficulty
// whose later levels the player has reached, Left and Right choose the level
// to start at: past level 1 a practice game.
#include "flow/menus/menu_screen.h"

#include <allegro.h>

#include "engine/log.h"
#include "flow/flow.h"
#include "flow/playon.h"
#include "frontend/globals.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "lang/lang.h"
#include "world/resources.h"

namespace {

const int ITEM = TEXT_FX_CENTER | TEXT_FX_SHADOW;
const int32_t CANCEL = 3;
const int32_t DIFFICULTIES = 3;

const char *const NAMES[DIFFICULTIES] = {LANG_N("EASY"), LANG_N("NORMAL"), LANG_N("HARD")};
char row_texts[DIFFICULTIES][96];

menu_line lines[] = {
    {LANG_N("NEW GAME"), 0, 30, -1.0f, ITEM, ZK_TITLE_RGB},
    {row_texts[0], 0, -30, 2.5f, ITEM, ZK_ITEM_RGB},
    {row_texts[1], 0, -80, 2.0f, ITEM, ZK_ITEM_RGB},
    {row_texts[2], 0, -130, 1.5f, ITEM, ZK_ITEM_RGB},
    {LANG_N("CANCEL"), 0, -180, 1.0f, ITEM, ZK_RED_RGB},
};

// Under the rows, while the highlighted difficulty has levels to choose:
// what Left and Right do, and, past level 1, what the game is.
// "LEFT/RIGHT: ...", with the controller's buttons after a controller press.
char choose_text[192];
const menu_line choose_note = {choose_text, 0, -222, -1.0f, ITEM, ZK_TITLE_RGB};
const int WIDEST_NOTE = 624;  // units of the 640-unit screen
const menu_line practice_note = {LANG_N("A PRACTICE GAME: NO HALL OF FAME"), 0, -222, -1.0f, ITEM, ZK_TITLE_RGB};

bool has_levels_to_choose(int32_t row) { return row >= 0 && row < DIFFICULTIES && playon_highest_start(row + 1) > 1; }

// A difficulty alone, or with the level it starts at and arrows where Left
// and Right lead.
void make_row_texts()
{
    for (int32_t i = 0; i < DIFFICULTIES; ++i) {
        if (!has_levels_to_choose(i)) {
            zk_text_format(row_texts[i], sizeof row_texts[i], "%s", lang_tr(NAMES[i]));
            continue;
        }
        const int32_t at = playon.start_at[i];
        // TRANSLATORS: the first %s is the difficulty ("EASY"), the second "<" or a space (whether
        // Left goes to a lower level), %d the level to start at, the last %s ">" or a space.
        zk_text_format(row_texts[i], sizeof row_texts[i], lang_tr("%s  %s LEVEL %d %s"), lang_tr(NAMES[i]),
                       at > 1 ? "<" : " ", static_cast<int>(at), at < playon_highest_start(i + 1) ? ">" : " ");
    }
}

// What Left and Right do, by the controller's buttons after a controller
// press; where their names make the line wider than the window, by the
// directions' words.
void make_choose_text()
{
    // TRANSLATORS: %s/%s are the keys or controller buttons of Left and Right ("LEFT", "D-PAD LEFT").
    const char *format = lang_tr("%s/%s: THE LEVEL TO START AT");
    zk_text_format(choose_text, sizeof choose_text, format, menu_prompt_word(MENU_CONTROL_LEFT, LANG_N("LEFT")),
                   menu_prompt_word(MENU_CONTROL_RIGHT, LANG_N("RIGHT")));
    FONT *font = zk_text_font();
    if (font && text_length(font, choose_text) > WIDEST_NOTE)
        zk_text_format(choose_text, sizeof choose_text, format, lang_tr("LEFT"), lang_tr("RIGHT"));
}

int32_t chosen_difficulty = 1;
int32_t chosen_level = 1;

void opened()
{
    for (int32_t &at : playon.start_at)
        at = 1;  // every game starts at level 1 unless the player asks for another
}

void ok()
{
    if (menu_sel == CANCEL) {
        menu_back_to_main(MAIN_START);
        return;
    }
    if (menu_sel < 0 || menu_sel >= DIFFICULTIES)
        return;
    chosen_difficulty = menu_sel + 1;
    chosen_level = playon.start_at[menu_sel];
    if (playon.kept)
        menu_forward(MENU_NEWGAME_ASK);  // the kept game would be lost: asked first
    else
        menu_newgame_start_chosen();
}

void left_right(int32_t delta)
{
    if (!has_levels_to_choose(menu_sel))
        return;
    int32_t &at = playon.start_at[menu_sel];
    at = menu_clamped(at + delta, 1, playon_highest_start(menu_sel + 1));
}

}  // namespace

void menu_newgame_start_chosen()
{
    const int loaded = playon_start_new(chosen_difficulty, chosen_level);
    if (loaded == 0) {
        menu_slide_to(MENU_QUIT, 1);  // the loader has logged why
    } else if (loaded == 2) {
        // A level file without that level: there is nothing to start, and
        // the cube in memory is not a level of it.
        if (chosen_level == 1)
            mwk_log(MWK_LOG_ERROR, MWK_NODEBUG, "No levels in level.dat");
        else
            mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "No level %d in level.dat", static_cast<int>(chosen_level));
        menu_back_to_main(MAIN_START);
    } else {
        menu_slide_to(MENU_START, 1);
    }
}

void menu_newgame_back_to_chosen() { menu_back(MENU_NEWGAME, chosen_difficulty - 1); }

zk_text_list menu_newgame_items()
{
    make_row_texts();
    zk_text_list list = menu_lines_items(lines, menu_count(lines));
    if (has_levels_to_choose(menu_sel)) {
        make_choose_text();
        menu_lines_add(list, playon.start_at[menu_sel] > 1 ? &practice_note : &choose_note, 1);
    }
    return list;
}

void menu_newgame()
{
    menu_base_start();
    zk_text_list_draw(menu_newgame_items());
    menu_base_end();
}

extern const menu_screen menu_newgame_screen = {
    lines, menu_count(lines), menu_newgame,
    4, CANCEL, 0, CANCEL,
    nullptr, opened, ok, left_right, nullptr, nullptr, false,
};
