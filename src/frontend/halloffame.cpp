// The hall of fame: five rows of name, level and score under a heading.
#include <allegro.h>

#include <cmath>
#include <string>

#include "engine/system.h"
#include "frontend/globals.h"
#include "frontend/menu_ids.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "game/awards.h"
#include "hiscore/hiscore.h"
#include "lang/lang.h"

namespace {
const int LEFT_ALIGNED = TEXT_FX_SHADOW;
const int RIGHT_ALIGNED = TEXT_FX_SHADOW | TEXT_FX_RIGHT;
}  // namespace

zk_text_list menu_halloffame_rows()
{
    zk_text_list list;
    const float f = menu_fx;
    const float p = mwk_system.anim_phase;
    for (int i = 0; i < HISCORE_COUNT; ++i) {
        const hiscore_entry &e = hiscore_entries[i];
        // The top row slides fastest; the rows pulse one after another.
        const float k = 3.5f - 0.5f * i;
        const int q = static_cast<int>(105.0 + 50.0 * std::sin(5.0 * (i + p)));
        const float y = 70.0f - 40.0f * i;
        const bool chosen = menu_sys == MENU_HALLOFFAME && menu_sel == i;
        const zk_rgb row_color = chosen ? zk_rgb{255, 255, 155} : zk_rgb{q, q, 205};
        // A name read from the file may lack its terminator: never read past it.
        std::string name(e.name, strnlen(e.name, HISCORE_NAME_SIZE));
        zk_text_put(list, -230.0f - k * f, y, LEFT_ALIGNED, row_color, name);
        if (!zk_game_cleared(e.level))  // past the last level: the whole game was played
            zk_text_add(list, 50.0f + k * f, y, RIGHT_ALIGNED, row_color, "%d", e.level);
        else
            zk_text_put(list, 50.0f + k * f, y, RIGHT_ALIGNED, {255, 255, q}, lang_tr("CLEAR"));
        zk_text_add(list, 230.0f + k * f, y, RIGHT_ALIGNED, row_color, "%u", e.score);
    }
    return list;
}

void menu_halloffame_notice_add(zk_text_list &list)
{
    const float f = menu_fx;
    // Under the rows: why a replay was refused, or what Ok does on the
    // chosen entry.
    const bool entry = menu_sys == MENU_HALLOFFAME && menu_sel >= 0 && menu_sel < MENU_HALL_BACK;
    if (menu_notice[0])
        zk_text_put(list, f, -120, TEXT_FX_CENTER | TEXT_FX_SHADOW, {255, 120, 120}, menu_notice);
    else if (entry && menu_hall_replay[menu_sel])
        zk_text_put(list, f, -120, TEXT_FX_CENTER | TEXT_FX_SHADOW, {155, 155, 255}, lang_tr("OK WATCHES THIS GAME"));
    else if (entry)
        zk_text_put(list, f, -120, TEXT_FX_CENTER | TEXT_FX_SHADOW, {105, 105, 155}, lang_tr("NO REPLAY OF THIS GAME"));
}
