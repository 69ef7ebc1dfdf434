// HOW TO PLAY: four pages that explain a level, drawn in the menu frame
// under the veil of the option screens. The keys are named as they are bound
// now, so a redefined key shows here at once.
#include <allegro.h>
#include <alleggl.h>

#include <string>

#include "engine/system.h"
#include "frontend/globals.h"
#include "frontend/gl2d.h"
#include "frontend/menu_ids.h"
#include "frontend/options_veil.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "input/vgamepad.h"

namespace {

const int LEFT_ALIGNED = TEXT_FX_SHADOW;
const int RIGHT_ALIGNED = TEXT_FX_SHADOW | TEXT_FX_RIGHT;
const int CENTRED = TEXT_FX_CENTER | TEXT_FX_SHADOW;
// The prompts at the bottom, all centred on one line.
const int PROMPT_LEFT = TEXT_FX_SHADOW | TEXT_FX_VCENTER;
const int PROMPT_RIGHT = TEXT_FX_SHADOW | TEXT_FX_VCENTER | TEXT_FX_RIGHT;

// The buttons, as indices of the settings' control codes.
enum { UP, DOWN, LEFT, RIGHT, ROT_LEFT, ROT_RIGHT, OK, CANCEL, CAM_LEFT, CAM_RIGHT, NONE = -1 };

// A row of the controls page: one or two buttons and what they do, in one
// or two lines.
struct key_row {
    int buttons[2];
    const char *what[2];
};

struct page {
    const char *heading;
    const char *prose[10];  // lines of text, "" a gap; unused entries are nullptr
    key_row keys[6];        // the controls page only; unused rows have no buttons
};

const page pages[MENU_HOWTO_PAGES] = {
    {"THE GOAL",
     {"Each level is a cube of blocks. Three or more",
      "blocks of one kind in a line on the front face,",
      "along a row or down a column, make a run: the",
      "run is destroyed, and it scores.",
      "",
      "Destroy as many blocks as the quota asks before",
      "the clock runs out. At the top: SCORE, LEVEL and",
      "BLOCKS / QUOTA; at the bottom: the CLOCK.",
      "A missed quota costs a continue (you have three);",
      "with none left, the game is over."},
     {}},
    {"CONTROLS",
     {},
     {{{UP, DOWN}, {"move the selector up or down", "(a plane: a layer of the cube)"}},
      {{LEFT, RIGHT}, {"move the selector sideways", nullptr}},
      {{ROT_LEFT, ROT_RIGHT}, {"turn the selected plane a", "quarter turn left or right"}},
      {{OK, NONE}, {"pick the front block up; again", "on another: the two swap"}},
      {{CANCEL, NONE}, {"let the block go, or pause", nullptr}},
      {{CAM_LEFT, CAM_RIGHT}, {"look around the cube", nullptr}}}},
    {"RUNS, CHAINS AND COMBOS",
     {"When a run is destroyed, the blocks behind it",
      "fall forward and can line up again: a chain.",
      "",
      "Every run adds to the COMBO and to the BONUS",
      "(the panels in the lower corners). Starting a",
      "turn halves both: let a chain end first.",
      "A combo above 3 pays out after a second at",
      "rest. The bonus adds a share to every score",
      "and shrinks a step each second at rest."},
     {}},
    {"THE CLOCK AND THE TALLY",
     {"The CLOCK counts down, but only while the cube",
      "is at rest: while nothing turns, falls or bursts.",
      "Moving the selector or holding a block does not",
      "stop it: keep turns and chains going.",
      "",
      "At 0 the level ends. The tally adds points for",
      "the blocks beyond the quota, for completing the",
      "level and for the bonus. Then the next level,",
      "or the same again for a continue."},
     {}},
};

// The key (or controller button) of button b, or a dash when it has none.
std::string key_name(int b)
{
    const char *name = menu_control_name(b);
    return name ? name : "-";
}

std::string key_names(const int (&buttons)[2])
{
    std::string names = key_name(buttons[0]);
    if (buttons[1] != NONE)
        names += ", " + key_name(buttons[1]);
    return names;
}

// Lines slide out at speeds falling from the top down, as the menus' rows.
float line_speed(int line) { return line < 6 ? 3.0f - 0.25f * line : 1.5f; }

void prose_items(zk_text_list &list, const page &p, float f)
{
    float y = 128.0f;
    int line = 0;
    for (const char *text : p.prose) {
        if (!text)
            break;
        zk_text_put(list, -290.0f + line_speed(line) * f, y, LEFT_ALIGNED, ZK_ITEM_RGB, text);
        y -= 26.0f;
        ++line;
    }
}

void key_items(zk_text_list &list, const page &p, float f)
{
    float y = 128.0f;
    int line = 0;
    for (const key_row &row : p.keys) {
        if (!row.what[0])
            break;
        const float k = line_speed(line);
        zk_text_put(list, -20.0f - k * f, y, RIGHT_ALIGNED, ZK_GREEN_RGB, key_names(row.buttons));
        for (const char *what : row.what) {
            if (!what)
                break;
            zk_text_put(list, 0.0f + k * f, y, LEFT_ALIGNED, ZK_ITEM_RGB, what);
            y -= 24.0f;
            ++line;
        }
        y -= 10.0f;
    }
}

// The way on, with the keys bound now: back a page, out, and the next page.
void prompt_items(zk_text_list &list, int n, float f)
{
    const float y = -205.0f;
    if (n > 0)
        zk_text_put(list, -305.0f + f, y, PROMPT_LEFT, ZK_GREEN_RGB, "'" + key_name(LEFT) + "' BACK");
    zk_text_put(list, f, y, CENTRED, ZK_GREEN_RGB, "'" + key_name(CANCEL) + "' MAIN MENU");
    const char *next = n + 1 < MENU_HOWTO_PAGES ? "' NEXT" : "' DONE";
    zk_text_put(list, 305.0f + f, y, PROMPT_RIGHT, ZK_GREEN_RGB, "'" + key_name(OK) + next);
}

}  // namespace

zk_text_list menu_howto_items(int n)
{
    zk_text_list list;
    if (n < 0 || n >= MENU_HOWTO_PAGES)
        return list;
    const page &p = pages[n];
    const float f = menu_fx;
    zk_text_put(list, -f, 205, CENTRED, ZK_TITLE_RGB, "HOW TO PLAY");
    zk_text_add(list, 3.5f * f, 165, CENTRED, ZK_WHITE_RGB, "%s  %d/%d", p.heading, n + 1,
                static_cast<int>(MENU_HOWTO_PAGES));
    prose_items(list, p, f);
    key_items(list, p, f);
    prompt_items(list, n, f);
    return list;
}

void menu_howto()
{
    menu_base_start();
    // A page is read, not glanced at: the background is darkened further,
    // edge to edge, the picture at the top all but hidden, with the veil's
    // fade.
    zk_options_veil(0.8f * zk_veil_alpha(menu_fx));
    zk_text_list_draw(menu_howto_items(menu_sys - MENU_HOWTO));
    menu_base_end();
}
