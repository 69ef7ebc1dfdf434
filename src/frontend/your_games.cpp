#include "frontend/your_games.h"

#include <cmath>
#include <cstdio>

#include "engine/system.h"
#include "frontend/globals.h"
#include "frontend/screen_items.h"
#include "frontend/text.h"
#include "game/awards.h"

namespace {

const int LEFT_ALIGNED = TEXT_FX_SHADOW;
const int RIGHT_ALIGNED = TEXT_FX_SHADOW | TEXT_FX_RIGHT;
const int CENTERED = TEXT_FX_CENTER | TEXT_FX_SHADOW;

// The columns: when, difficulty and the marks from the left, the level and
// the score ending at their right edges.
const float WHEN_X = -300.0f, DIFFICULTY_X = -135.0f, MARK_X = -45.0f, LEVEL_X = 150.0f, SCORE_X = 300.0f;

const char *const MONTHS[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

const char *difficulty_name(int d) { return d == 1 ? "EASY" : d == 3 ? "HARD" : "NORMAL"; }

}  // namespace

std::string zk_game_row_when(std::time_t when, std::time_t now)
{
    std::tm t{}, today{};
    localtime_r(&when, &t);
    localtime_r(&now, &today);
    char text[32];
    if (t.tm_year == today.tm_year && t.tm_yday == today.tm_yday)
        std::snprintf(text, sizeof text, "TODAY %02d:%02d", t.tm_hour, t.tm_min);
    else
        std::snprintf(text, sizeof text, "%s %d %02d:%02d", MONTHS[t.tm_mon % 12], t.tm_mday, t.tm_hour, t.tm_min);
    return text;
}

zk_text_list menu_yourgames_rows(const std::vector<zk_game_row> &games, size_t first, int32_t chosen,
                                 std::time_t now)
{
    zk_text_list list;
    const float f = menu_fx;
    const float p = mwk_system.anim_phase;
    zk_text_put(list, WHEN_X - 3.5f * f, 110, LEFT_ALIGNED, ZK_WHITE_RGB, "YOUR GAMES");
    zk_text_put(list, LEVEL_X + 3.5f * f, 110, RIGHT_ALIGNED, ZK_WHITE_RGB, "LEVEL");
    zk_text_put(list, SCORE_X + 3.5f * f, 110, RIGHT_ALIGNED, ZK_WHITE_RGB, "SCORE");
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
            zk_text_put(list, MARK_X - k * f, y, LEFT_ALIGNED, c, g.practice ? "PRACTICE" : "CONTINUED");
        if (!zk_game_cleared(g.level))
            zk_text_add(list, LEVEL_X + k * f, y, RIGHT_ALIGNED, c, "%d", static_cast<int>(g.level));
        else
            zk_text_put(list, LEVEL_X + k * f, y, RIGHT_ALIGNED, {255, 255, q}, "CLEAR");
        zk_text_add(list, SCORE_X + k * f, y, RIGHT_ALIGNED, c, "%u", static_cast<unsigned>(g.score));
    }
    if (menu_notice[0])
        zk_text_put(list, f, -120, CENTERED, {255, 120, 120}, menu_notice);
    else if (chosen >= 0 && chosen < ZK_GAME_ROWS && first + chosen < games.size())
        zk_text_add(list, f, -120, CENTERED, {155, 155, 255}, "%s WATCHES GAME %u OF %u",
                    menu_prompt_word(MENU_CONTROL_OK, "OK"), static_cast<unsigned>(first + chosen + 1),
                    static_cast<unsigned>(games.size()));
    zk_text_put(list, f, -180, CENTERED, ZK_ITEM_RGB, "BACK TO MAIN MENU");
    zk_text_add(list, -f, -222, CENTERED, ZK_TITLE_RGB, "%s: HALL OF FAME", menu_prompt_word(MENU_CONTROL_LEFT, "LEFT"));
    return list;
}
