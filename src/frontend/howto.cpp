// HOW TO PLAY: four pages that explain a level, drawn in the menu frame
// under the veil of the option screens. The keys are named as they are bound
// now, so a redefined key shows here at once.
#include <allegro.h>
#include <alleggl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/system.h"
#include "frontend/globals.h"
#include "frontend/gl2d.h"
#include "frontend/menu_ids.h"
#include "frontend/options_veil.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "frontend/text_wrap.h"
#include "input/vgamepad.h"
#include "lang/lang.h"
#include "world/resources.h"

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
// or two lines (a translation is one text, wrapped to the column).
struct key_row {
    int buttons[2];
    const char *what[2];
};

// The prose of a page is paragraphs with a gap between them; in English each
// '\n' ends a line, a translation is wrapped to the page's width as well.
struct page {
    const char *heading;
    const char *prose[4];  // paragraphs; unused entries are nullptr
    key_row keys[6];       // the controls page only; unused rows have no buttons
};

const page pages[MENU_HOWTO_PAGES] = {
    {LANG_N("THE GOAL"),
     {
      LANG_N(
      "Each level is a cube of blocks. Three or more\n"
      "blocks of one kind in a line on the front face,\n"
      "along a row or down a column, make a run: the\n"
      "run is destroyed, and it scores."),
      LANG_N(
      "Destroy as many blocks as the quota asks before\n"
      "the clock runs out. At the top: SCORE, LEVEL and\n"
      "BLOCKS / QUOTA; at the bottom: the CLOCK.\n"
      "A missed quota costs a continue (you have three);\n"
      "with none left, the game is over.")},
     {}},
    {LANG_N("CONTROLS"),
     {},
     {{{UP, DOWN}, {LANG_N("move the selector up or down"), LANG_N("(a plane: a layer of the cube)")}},
      {{LEFT, RIGHT}, {LANG_N("move the selector sideways"), nullptr}},
      {{ROT_LEFT, ROT_RIGHT}, {LANG_N("turn the selected plane a"), LANG_N("quarter turn left or right")}},
      {{OK, NONE}, {LANG_N("pick the front block up; again"), LANG_N("on another: the two swap")}},
      {{CANCEL, NONE}, {LANG_N("let the block go, or pause"), nullptr}},
      {{CAM_LEFT, CAM_RIGHT}, {LANG_N("look around the cube"), nullptr}}}},
    {LANG_N("RUNS, CHAINS AND COMBOS"),
     {
      LANG_N(
      "When a run is destroyed, the blocks behind it\n"
      "fall forward and can line up again: a chain."),
      LANG_N(
      "Every run adds to the COMBO and to the BONUS\n"
      "(the panels in the lower corners). Starting a\n"
      "turn halves both: let a chain end first.\n"
      "A combo above 3 pays out after a second at\n"
      "rest. The bonus adds a share to every score\n"
      "and shrinks a step each second at rest.")},
     {}},
    {LANG_N("THE CLOCK AND THE TALLY"),
     {
      LANG_N(
      "The CLOCK counts down, but only while the cube\n"
      "is at rest: while nothing turns, falls or bursts.\n"
      "Moving the selector or holding a block does not\n"
      "stop it: keep turns and chains going."),
      LANG_N(
      "At 0 the level ends. The tally adds points for\n"
      "the blocks beyond the quota, for completing the\n"
      "level and for the bonus. Then the next level,\n"
      "or the same again for a continue.")},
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

// The page's text stands between the heading and the prompts: its lines start
// 26 units apart from y = 128; lines that would reach the prompts close up,
// from higher up, never nearer than the font's line.
constexpr float TEXT_TOP = 128.0f, TEXT_TOP_CLOSE = 150.0f, TEXT_LOWEST = -168.0f;
constexpr float PROSE_WIDTH = 590.0f, KEYS_WIDTH = 305.0f;
constexpr float FONT_LINE = 22.0f;

// A text's lines: its own for English (each '\n' ends one); a translation,
// whose words are longer or more, flows again to the width, its line ends
// (those of the English text, as a translator may have kept them) taken as
// spaces.
std::vector<std::string> text_lines(const char *english, const char *shown, float width)
{
    std::string text = shown;
    if (shown != english) {
        for (char &c : text)
            if (c == '\n')
                c = ' ';
        return zk_text_wrap(zk_text_font(), text, static_cast<int>(width));
    }
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start))
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The top line and the step between lines for `lines` lines and `gaps` gaps
// (`gap` units each, no fewer than `least_gap` when the lines close up).
struct page_steps {
    float top, step, gap;
};
page_steps fitted_steps(size_t lines, size_t gaps, float step, float gap, float least_gap)
{
    const float rows = lines > 0 ? static_cast<float>(lines - 1) : 0.0f;
    if (TEXT_TOP - rows * step - gaps * gap >= TEXT_LOWEST)
        return {TEXT_TOP, step, gap};
    // Closer lines first, down to the font's line, then narrower gaps.
    const float room = TEXT_TOP_CLOSE - TEXT_LOWEST;
    const float closer = rows > 0 ? std::max(FONT_LINE, std::min(step, (room - gaps * least_gap) / rows)) : step;
    const float narrower = gaps > 0 ? std::max(least_gap, std::min(gap, (room - rows * closer) / gaps)) : gap;
    return {TEXT_TOP_CLOSE, closer, narrower};
}

void prose_items(zk_text_list &list, const page &p, float f)
{
    std::vector<std::vector<std::string>> paragraphs;
    size_t lines = 0;
    for (const char *text : p.prose) {
        if (!text)
            break;
        paragraphs.push_back(text_lines(text, lang_tr(text), PROSE_WIDTH));
        lines += paragraphs.back().size();
    }
    if (paragraphs.empty())
        return;
    // A gap is a line left empty.
    const page_steps steps = fitted_steps(lines, paragraphs.size() - 1, 26.0f, 26.0f, 11.0f);
    float y = steps.top;
    int line = 0;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) {
            y -= steps.gap;
            ++line;
        }
        for (const std::string &text : paragraphs[i]) {
            zk_text_put(list, -290.0f + line_speed(line) * f, y, LEFT_ALIGNED, ZK_ITEM_RGB, text);
            y -= steps.step;
            ++line;
        }
    }
}

// What a key row says, in its lines: English as written, a translation
// joined and wrapped to the column.
std::vector<std::string> row_lines(const key_row &row)
{
    std::vector<std::string> lines;
    std::string joined;
    bool translated = false;
    for (const char *what : row.what) {
        if (!what)
            break;
        const char *shown = lang_tr(what);
        translated = translated || shown != what;
        lines.push_back(shown);
        joined += (joined.empty() ? "" : " ") + std::string(shown);
    }
    if (translated)
        return zk_text_wrap(zk_text_font(), joined, static_cast<int>(KEYS_WIDTH));
    return lines;
}

// The names of a row's keys, right-aligned at -20: on one line where they
// fit the 280 units from the page's left margin, else the second under the
// first (a controller's D-pad in words of a longer language).
std::vector<std::string> name_lines(const int (&buttons)[2])
{
    constexpr int KEY_NAMES_WIDTH = 280;
    const std::string names = key_names(buttons);
    FONT *font = zk_text_font();
    if (!font || buttons[1] == NONE || text_length(font, names.c_str()) <= KEY_NAMES_WIDTH)
        return {names};
    return {key_name(buttons[0]) + ",", key_name(buttons[1])};
}

struct key_row_lines {
    std::vector<std::string> names, what;
    size_t count() const { return std::max(names.size(), what.size()); }
};

void key_items(zk_text_list &list, const page &p, float f)
{
    std::vector<key_row_lines> rows;
    size_t lines = 0;
    for (const key_row &row : p.keys) {
        if (!row.what[0])
            break;
        rows.push_back({name_lines(row.buttons), row_lines(row)});
        lines += rows.back().count();
    }
    if (rows.empty())
        return;
    // The last line of a row is followed by the row's gap of 10 units.
    const page_steps steps = fitted_steps(lines, rows.size() - 1, 24.0f, 10.0f, 2.0f);
    float y = steps.top;
    int line = 0;
    for (const key_row_lines &row : rows) {
        const float k = line_speed(line);
        for (size_t i = 0; i < row.count(); ++i) {
            if (i < row.names.size())
                zk_text_put(list, -20.0f - k * f, y, RIGHT_ALIGNED, ZK_GREEN_RGB, row.names[i]);
            if (i < row.what.size())
                zk_text_put(list, 0.0f + k * f, y, LEFT_ALIGNED, ZK_ITEM_RGB, row.what[i]);
            y -= steps.step;
            ++line;
        }
        y -= steps.gap;
    }
}

// The way on, with the keys bound now: back a page, out, and the next page.
// Where the three do not fit one line, the middle one goes under the others.
void prompt_items(zk_text_list &list, int n, float f)
{
    const float y = -205.0f;
    char text[ZK_TEXT_BUFFER];
    const auto prompt = [&](const char *format, int button) {
        std::snprintf(text, sizeof text, format, key_name(button).c_str());
        zk_text_trim_utf8(text);
        return std::string(text);
    };
    const std::string back = n > 0 ? prompt(lang_tr("'%s' BACK"), LEFT) : std::string();
    const std::string out = prompt(lang_tr("'%s' MAIN MENU"), CANCEL);
    const std::string next = prompt(n + 1 < MENU_HOWTO_PAGES ? lang_tr("'%s' NEXT") : lang_tr("'%s' DONE"), OK);
    FONT *font = zk_text_font();
    const auto width = [&](const std::string &t) { return font ? text_length(font, t.c_str()) : 0; };
    const int side = std::max(width(back), width(next));
    const bool one_line = side + width(out) / 2 + 16 <= 305;
    if (n > 0)
        zk_text_put(list, -305.0f + f, y, PROMPT_LEFT, ZK_GREEN_RGB, back);
    zk_text_put(list, f, one_line ? y : -228.0f, CENTRED, ZK_GREEN_RGB, out);
    zk_text_put(list, 305.0f + f, y, PROMPT_RIGHT, ZK_GREEN_RGB, next);
}

}  // namespace

zk_text_list menu_howto_items(int n)
{
    zk_text_list list;
    if (n < 0 || n >= MENU_HOWTO_PAGES)
        return list;
    const page &p = pages[n];
    const float f = menu_fx;
    zk_text_put(list, -f, 205, CENTRED, ZK_TITLE_RGB, lang_tr("HOW TO PLAY"));
    zk_text_add(list, 3.5f * f, 165, CENTRED, ZK_WHITE_RGB, "%s  %d/%d", lang_tr(p.heading), n + 1,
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
