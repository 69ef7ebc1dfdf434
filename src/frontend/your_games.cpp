#include "frontend/your_games.h"

#include <cmath>

#include "engine/system.h"
#include "frontend/globals.h"
#include "frontend/screen_items.h"
#include "frontend/text.h"
#include "game/awards.h"
#include "lang/lang.h"

namespace {

const int LEFT_ALIGNED = TEXT_FX_SHADOW;
const int RIGHT_ALIGNED = TEXT_FX_SHADOW | TEXT_FX_RIGHT;
const int CENTERED = TEXT_FX_CENTER | TEXT_FX_SHADOW;

// The columns: when, difficulty and the marks from the left, the level and
// the score ending at their right edges.
const float WHEN_X = -300.0f, DIFFICULTY_X = -135.0f, MARK_X = -45.0f, LEVEL_X = 150.0f, SCORE_X = 300.0f;

// A day of each month and its time, as a row says when its game was played:
// a language puts the day and the month in its own order.
const char *const DAYS_OF_MONTHS[12] = {
    // TRANSLATORS: a day in January and its time on YOUR GAMES ("JAN 16 14:03"): %d is the day of
    // the month, %02d:%02d the hour (0 to 23) and the minute. Put the day where your language does;
    // the months' abbreviations take three or four letters.
    LANG_N("JAN %d %02d:%02d"),
    // TRANSLATORS: a day in February and its time, as for January.
    LANG_N("FEB %d %02d:%02d"),
    // TRANSLATORS: a day in March and its time, as for January.
    LANG_N("MAR %d %02d:%02d"),
    // TRANSLATORS: a day in April and its time, as for January.
    LANG_N("APR %d %02d:%02d"),
    // TRANSLATORS: a day in May and its time, as for January.
    LANG_N("MAY %d %02d:%02d"),
    // TRANSLATORS: a day in June and its time, as for January.
    LANG_N("JUN %d %02d:%02d"),
    // TRANSLATORS: a day in July and its time, as for January.
    LANG_N("JUL %d %02d:%02d"),
    // TRANSLATORS: a day in August and its time, as for January.
    LANG_N("AUG %d %02d:%02d"),
    // TRANSLATORS: a day in September and its time, as for January.
    LANG_N("SEP %d %02d:%02d"),
    // TRANSLATORS: a day in October and its time, as for January.
    LANG_N("OCT %d %02d:%02d"),
    // TRANSLATORS: a day in November and its time, as for January.
    LANG_N("NOV %d %02d:%02d"),
    // TRANSLATORS: a day in December and its time, as for January.
    LANG_N("DEC %d %02d:%02d"),
};

const char *difficulty_name(int d)
{
    return lang_tr(d == 1 ? LANG_N("EASY") : d == 3 ? LANG_N("HARD") : LANG_N("NORMAL"));
}

}  // namespace

std::string zk_game_row_when(std::time_t when, std::time_t now)
{
    std::tm t{}, today{};
    localtime_r(&when, &t);
    localtime_r(&now, &today);
    char text[96];
    if (t.tm_year == today.tm_year && t.tm_yday == today.tm_yday)
        // TRANSLATORS: a time of today on YOUR GAMES ("TODAY 14:03"): the hour (0 to 23) and the minute.
        zk_text_format(text, sizeof text, lang_tr("TODAY %02d:%02d"), t.tm_hour, t.tm_min);
    else
        zk_text_format(text, sizeof text, lang_tr(DAYS_OF_MONTHS[t.tm_mon % 12]), t.tm_mday, t.tm_hour, t.tm_min);
    return text;
}

zk_text_list menu_yourgames_rows(const std::vector<zk_game_row> &games, size_t first, int32_t chosen,
                                 std::time_t now)
{
    zk_text_list list;
    const float f = menu_fx;
    const float p = mwk_system.anim_phase;
    zk_text_put(list, WHEN_X - 3.5f * f, 110, LEFT_ALIGNED, ZK_WHITE_RGB, lang_tr("YOUR GAMES"));
    zk_text_put(list, LEVEL_X + 3.5f * f, 110, RIGHT_ALIGNED, ZK_WHITE_RGB, lang_tr("LEVEL"));
    zk_text_put(list, SCORE_X + 3.5f * f, 110, RIGHT_ALIGNED, ZK_WHITE_RGB, lang_tr("SCORE"));
    for (int i = 0; i < ZK_GAME_ROWS && first + i < games.size(); ++i) {
        const zk_game_row &g = games[first + i];
        // As the hall of fame's rows: the top row slides fastest, the rows
        // pulse one after another, the chosen one lit.
        const float k = 3.5f - 0.5f * i;
        const int q = static_cast<int>(105.0 + 50.0 * std::sin(5.0 * (i + p)));
        const float y = 70.0f - 40.0f * i;
        const zk_rgb c = i == chosen ? zk_rgb{255, 255, 155} : zk_rgb{q, q, 205};
        zk_text_put(list, WHEN_X - k * f, y, LEFT_ALIGNED, c, zk_game_row_when(g.when, now));
        zk_text_put(list, DIFFICULTY_X - k * f, y, LEFT_ALIGNED, c, difficulty_name(g.difficulty));
        if (g.practice || g.continued)
            zk_text_put(list, MARK_X - k * f, y, LEFT_ALIGNED, c,
                        g.practice ? lang_tr("PRACTICE") : lang_tr("CONTINUED"));
        if (!zk_game_cleared(g.level))
            zk_text_add(list, LEVEL_X + k * f, y, RIGHT_ALIGNED, c, "%d", static_cast<int>(g.level));
        else
            zk_text_put(list, LEVEL_X + k * f, y, RIGHT_ALIGNED, {255, 255, q}, lang_tr("CLEAR"));
        zk_text_add(list, SCORE_X + k * f, y, RIGHT_ALIGNED, c, "%u", static_cast<unsigned>(g.score));
    }
    if (menu_notice[0])
        zk_text_put(list, f, -120, CENTERED, {255, 120, 120}, menu_notice);
    else if (chosen >= 0 && chosen < ZK_GAME_ROWS && first + chosen < games.size())
        // TRANSLATORS: %s is the key or controller button of Ok ("OK", "A"), then the chosen game's
        // place in the list and the number of games listed.
        zk_text_add(list, f, -120, CENTERED, {155, 155, 255}, lang_tr("%s WATCHES GAME %u OF %u"),
                    menu_prompt_word(MENU_CONTROL_OK, LANG_N("OK")), static_cast<unsigned>(first + chosen + 1),
                    static_cast<unsigned>(games.size()));
    zk_text_put(list, f, -180, CENTERED, ZK_ITEM_RGB, lang_tr("BACK TO MAIN MENU"));
    // TRANSLATORS: %s is the key or controller button of Left ("LEFT", "D-PAD LEFT").
    zk_text_add(list, -f, -222, CENTERED, ZK_TITLE_RGB, lang_tr("%s: HALL OF FAME"),
                menu_prompt_word(MENU_CONTROL_LEFT, LANG_N("LEFT")));
    return list;
}
