#include "frontend/your_games.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/system.h"
#include "frontend/globals.h"
#include "frontend/screen_items.h"
#include "frontend/text.h"
#include "game/awards.h"
#include "lang/lang.h"
#include "world/resources.h"

namespace {

const int LEFT_ALIGNED = TEXT_FX_SHADOW;
const int RIGHT_ALIGNED = TEXT_FX_SHADOW | TEXT_FX_RIGHT;
const int CENTERED = TEXT_FX_CENTER | TEXT_FX_SHADOW;

// The columns as laid out for English: when, difficulty and the marks from
// the left, the level and the score ending at their right edges.
const float WHEN_X = -300.0f, DIFFICULTY_X = -135.0f, MARK_X = -45.0f, LEVEL_X = 150.0f, SCORE_X = 300.0f;
// Where a language's texts overflow those columns, the columns are spread
// across the width of the row instead, at least this far apart; where even
// that is too narrow, the rows leave the time of day out.
const float SPREAD_LEFT = -312.0f, SPREAD_RIGHT = 312.0f, SPREAD_GAP = 6.0f;
// A time ending in digits reads as one with the word after it unless they
// stand clearly apart (in English they do by 23 units).
const float WHEN_GAP = 12.0f;

// A day of each month, as a row says when its game was played: a language
// puts the day and the month in its own order.
const char *const DAYS_OF_MONTHS[12] = {
    // TRANSLATORS: a day in January on YOUR GAMES ("JAN 16"): %d is the day of the month. Put the
    // day where your language does; the months' abbreviations take three or four letters.
    LANG_N("JAN %d"),
    // TRANSLATORS: a day in February, as for January.
    LANG_N("FEB %d"),
    // TRANSLATORS: a day in March, as for January.
    LANG_N("MAR %d"),
    // TRANSLATORS: a day in April, as for January.
    LANG_N("APR %d"),
    // TRANSLATORS: a day in May, as for January.
    LANG_N("MAY %d"),
    // TRANSLATORS: a day in June, as for January.
    LANG_N("JUN %d"),
    // TRANSLATORS: a day in July, as for January.
    LANG_N("JUL %d"),
    // TRANSLATORS: a day in August, as for January.
    LANG_N("AUG %d"),
    // TRANSLATORS: a day in September, as for January.
    LANG_N("SEP %d"),
    // TRANSLATORS: a day in October, as for January.
    LANG_N("OCT %d"),
    // TRANSLATORS: a day in November, as for January.
    LANG_N("NOV %d"),
    // TRANSLATORS: a day in December, as for January.
    LANG_N("DEC %d"),
};

const char *difficulty_name(int d)
{
    return lang_tr(d == 1 ? LANG_N("EASY") : d == 3 ? LANG_N("HARD") : LANG_N("NORMAL"));
}

std::tm local(std::time_t when)
{
    std::tm t{};
    localtime_r(&when, &t);
    return t;
}

// What each column of a row says.
struct row_texts {
    std::string when, difficulty, mark, level, score;
};

row_texts texts_of(const zk_game_row &g, std::time_t now, bool times)
{
    row_texts r;
    r.when = times ? zk_game_row_when(g.when, now) : zk_game_row_day(g.when, now);
    r.difficulty = difficulty_name(g.difficulty);
    if (g.practice || g.continued)
        r.mark = g.practice ? lang_tr("PRACTICE") : lang_tr("CONTINUED");
    r.level = zk_game_cleared(g.level) ? lang_tr("CLEAR") : std::to_string(g.level);
    r.score = std::to_string(g.score);
    return r;
}

// Where the columns stand: the left edges of when, difficulty and mark, the
// right edges of level and score; whether the rows show the time of day.
struct columns {
    float when = WHEN_X, difficulty = DIFFICULTY_X, mark = MARK_X, level = LEVEL_X, score = SCORE_X;
    bool times = true;
};

// The widest text of each column over the whole list, so that the columns
// stand still while the list scrolls.
void widest(FONT *font, const std::vector<zk_game_row> &games, std::time_t now, bool times, float w[5])
{
    for (int i = 0; i < 5; ++i)
        w[i] = 0.0f;
    for (const zk_game_row &g : games) {
        const row_texts t = texts_of(g, now, times);
        const std::string *texts[5] = {&t.when, &t.difficulty, &t.mark, &t.level, &t.score};
        for (int i = 0; i < 5; ++i)
            w[i] = std::max(w[i], static_cast<float>(text_length(font, texts[i]->c_str())));
    }
}

columns columns_for(const std::vector<zk_game_row> &games, std::time_t now)
{
    columns c;
    FONT *font = zk_text_font();
    if (!font)
        return c;
    float w[5];
    widest(font, games, now, true, w);
    const bool designed_fit = WHEN_X + w[0] + WHEN_GAP <= DIFFICULTY_X && DIFFICULTY_X + w[1] <= MARK_X &&
                              MARK_X + w[2] <= LEVEL_X - w[3] && LEVEL_X <= SCORE_X - w[4];
    if (designed_fit)
        return c;
    // The room left over the texts: the gaps they need, then shared alike.
    float first_gap = WHEN_GAP;
    float slack = SPREAD_RIGHT - SPREAD_LEFT - (w[0] + w[1] + w[2] + w[3] + w[4]) - WHEN_GAP - 3 * SPREAD_GAP;
    if (slack < 0.0f) {
        c.times = false;
        widest(font, games, now, false, w);
        first_gap = SPREAD_GAP;
        slack = std::max(0.0f, SPREAD_RIGHT - SPREAD_LEFT - (w[0] + w[1] + w[2] + w[3] + w[4]) - 4 * SPREAD_GAP);
    }
    const float gap = SPREAD_GAP + slack / 4.0f;
    c.when = SPREAD_LEFT;
    c.difficulty = c.when + w[0] + first_gap + slack / 4.0f;
    c.mark = c.difficulty + w[1] + gap;
    c.level = c.mark + w[2] + gap + w[3];
    c.score = SPREAD_RIGHT;
    return c;
}

}  // namespace

std::string zk_game_row_day(std::time_t when, std::time_t now)
{
    const std::tm t = local(when), today = local(now);
    if (t.tm_year == today.tm_year && t.tm_yday == today.tm_yday)
        return lang_tr("TODAY");
    char text[96];
    zk_text_format(text, sizeof text, lang_tr(DAYS_OF_MONTHS[t.tm_mon % 12]), t.tm_mday);
    return text;
}

std::string zk_game_row_when(std::time_t when, std::time_t now)
{
    const std::tm t = local(when);
    char text[160];
    // TRANSLATORS: when a game on YOUR GAMES was played ("JAN 16 14:03", "TODAY 14:03"): %s is the
    // day, %02d:%02d the hour (0 to 23) and the minute.
    zk_text_format(text, sizeof text, lang_tr("%s %02d:%02d"), zk_game_row_day(when, now).c_str(), t.tm_hour,
                   t.tm_min);
    return text;
}

zk_text_list menu_yourgames_rows(const std::vector<zk_game_row> &games, size_t first, int32_t chosen,
                                 std::time_t now)
{
    zk_text_list list;
    const float f = menu_fx;
    const float p = mwk_system.anim_phase;
    const columns at = columns_for(games, now);
    zk_text_put(list, at.when - 3.5f * f, 110, LEFT_ALIGNED, ZK_WHITE_RGB, lang_tr("YOUR GAMES"));
    zk_text_put(list, at.level + 3.5f * f, 110, RIGHT_ALIGNED, ZK_WHITE_RGB, lang_tr("LEVEL"));
    zk_text_put(list, at.score + 3.5f * f, 110, RIGHT_ALIGNED, ZK_WHITE_RGB, lang_tr("SCORE"));
    for (int i = 0; i < ZK_GAME_ROWS && first + i < games.size(); ++i) {
        const zk_game_row &g = games[first + i];
        const row_texts t = texts_of(g, now, at.times);
        // As the hall of fame's rows: the top row slides fastest, the rows
        // pulse one after another, the chosen one lit.
        const float k = 3.5f - 0.5f * i;
        const int q = static_cast<int>(105.0 + 50.0 * std::sin(5.0 * (i + p)));
        const float y = 70.0f - 40.0f * i;
        const zk_rgb c = i == chosen ? zk_rgb{255, 255, 155} : zk_rgb{q, q, 205};
        zk_text_put(list, at.when - k * f, y, LEFT_ALIGNED, c, t.when);
        zk_text_put(list, at.difficulty - k * f, y, LEFT_ALIGNED, c, t.difficulty);
        if (!t.mark.empty())
            zk_text_put(list, at.mark - k * f, y, LEFT_ALIGNED, c, t.mark);
        zk_text_put(list, at.level + k * f, y, RIGHT_ALIGNED, zk_game_cleared(g.level) ? zk_rgb{255, 255, q} : c,
                    t.level);
        zk_text_put(list, at.score + k * f, y, RIGHT_ALIGNED, c, t.score);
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
