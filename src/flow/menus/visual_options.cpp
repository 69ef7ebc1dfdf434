// VISUAL/PERFORMANCE OPTIONS: the language, chosen with Left, Right and Ok
// and spoken at once, and four switches shown as rings (AGGRESSIVE TASK has
// three values, two rings), each toggled by Ok and set by Left and Right.
#include "flow/menus/menu_screen.h"

#include "flow/flow.h"
#include "frontend/globals.h"
#include "frontend/options_veil.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "lang/lang.h"

namespace {

const int ITEM = TEXT_FX_CENTER | TEXT_FX_SHADOW;
const int LABEL = TEXT_FX_SHADOW | TEXT_FX_VCENTER;

// LANGUAGE and BLOCK SYMBOLS take the rows under the title, so the title
// stands over the picture and the note on the switches marked (*) goes
// under the last row.
const menu_line lines[] = {
    {LANG_N("VISUAL/PERFORMANCE OPTIONS"), 0, 175, -1.0f, ITEM, ZK_TITLE_RGB},
    {LANG_N("LANGUAGE"), -220, 120, 4.0f, LABEL, ZK_ITEM_RGB},
    {LANG_N("(* requires restart for full effect)"), 0, -222, -1.0f, ITEM, ZK_TITLE_RGB},
    {LANG_N("BLOCK SYMBOLS"), -220, 70, 3.5f, LABEL, ZK_ITEM_RGB},
    {LANG_N("FULLSCREEN (*)"), -220, 20, 3.0f, LABEL, ZK_ITEM_RGB},
    {LANG_N("EYECANDY (*)"), -220, -30, 2.5f, LABEL, ZK_ITEM_RGB},
    {LANG_N("AGGRESSIVE TASK"), -220, -80, 2.0f, LABEL, ZK_ITEM_RGB},
    {LANG_N("SAVE AND RETURN"), 0, -130, 1.5f, ITEM, ZK_GREEN_RGB},
    {LANG_N("RESET CHANGES"), 0, -180, 1.0f, ITEM, ZK_ITEM_RGB},
};

void opened()
{
    const mwk_settings &s = menu_settings();
    flow.snap_detail = s.detail;
    flow.snap_aggressive_task = mwk_settings_task(&s);
    flow.snap_fullscreen = s.fullscreen;
    flow.snap_block_symbols = s.block_symbols;
    flow.snap_language = s.language;
}

// The language chosen is spoken from the next frame on.
void set_language(mwk_settings &s, int32_t language)
{
    s.language = (language % MWK_LANGUAGE_COUNT + MWK_LANGUAGE_COUNT) % MWK_LANGUAGE_COUNT;
    lang_apply(s.language);
}

void ok()
{
    mwk_settings &s = menu_settings();
    switch (menu_sel) {
    case PERF_LANGUAGE: set_language(s, s.language + 1); break;
    case PERF_SYMBOLS: s.block_symbols = menu_toggled(s.block_symbols, 1); break;
    case PERF_FULLSCREEN: s.fullscreen = menu_toggled(s.fullscreen, 1); break;
    case PERF_EYECANDY: s.detail = menu_toggled(s.detail, 1); break;
    case PERF_TASK: mwk_settings_set_task(&s, menu_toggled(mwk_settings_task(&s), 2)); break;
    case PERF_SAVE: menu_back(MENU_OPTIONS, 2); break;
    case PERF_RESET:
        s.block_symbols = flow.snap_block_symbols;
        s.detail = flow.snap_detail;
        mwk_settings_set_task(&s, flow.snap_aggressive_task);
        s.fullscreen = flow.snap_fullscreen;
        set_language(s, flow.snap_language);
        break;
    }
}

void left_right(int32_t delta)
{
    mwk_settings &s = menu_settings();
    const int32_t on = delta > 0 ? 1 : 0;
    if (menu_sel == PERF_LANGUAGE)
        set_language(s, s.language + delta);
    else if (menu_sel == PERF_SYMBOLS)
        s.block_symbols = on;
    else if (menu_sel == PERF_FULLSCREEN)
        s.fullscreen = on;
    else if (menu_sel == PERF_EYECANDY)
        s.detail = on;
    else if (menu_sel == PERF_TASK)
        mwk_settings_set_task(&s, menu_clamped(mwk_settings_task(&s) + delta, 0, 2));
}

}  // namespace

zk_text_list menu_setperf_items()
{
    zk_text_list list = menu_lines_items(lines, menu_count(lines));
    menu_setperf_language_add(list);
    return list;
}

void menu_setperf()
{
    menu_base_start();
    zk_options_veil();
    zk_text_list_draw(menu_setperf_items());
    menu_setperf_rings_draw();
    menu_base_end();
}

extern const menu_screen menu_setperf_screen = {
    lines, menu_count(lines), menu_setperf,
    PERF_ITEMS, PERF_SAVE, PERF_OFS, PERF_RESET,
    nullptr, opened, ok, left_right, nullptr, nullptr, false,
};
