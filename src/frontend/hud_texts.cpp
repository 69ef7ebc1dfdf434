// The texts of the HUD: score, level number, block counter, idle clock, the
// combo and bonus panels, the level banner and the game-over words.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/system.h"
#include "lang/lang.h"
#include "video/view.h"
#include "frontend/globals.h"
#include "frontend/hud_items.h"
#include "frontend/text.h"
#include "game/game.h"

namespace {

constexpr zk_rgb HUD_RGB{105, 205, 205};
constexpr zk_rgb SHADOW_RGB{155, 55, 55};

std::string format(const char *fmt, long long a, long long b = 0) __attribute__((format(printf, 1, 0)));
std::string format(const char *fmt, long long a, long long b)
{
    char buf[ZK_TEXT_BUFFER];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

std::string two_digits(long long n) { return format("%02lld", n); }
std::string banner_text() { return format(lang_tr("Level %02lld"), zk_game.level_no); }

void score_items(zk_text_list &list, int detail)
{
    zk_text_put_glowing(list, zk_game.score_pending != 0, detail, -310, 237, 0, HUD_RGB,
                        format("%08lld", zk_game.score));
}

// Brightens as fxd runs from 0 to 50 after the level starts.
zk_rgb level_number_rgb() { return {2 * fxd + 5, 4 * fxd + 5, 4 * fxd + 5}; }

void level_number_items(zk_text_list &list)
{
    const std::string number = two_digits(zk_game.level_no);
    switch (zk_game.play_state.load()) {
    case STATE_PLAY: {
        zk_text_put(list, 0, 237, TEXT_FX_HCENTER, level_number_rgb(), number);
        // The banner flies off the top and darkens: at fxd 50 it stands at y 250.
        const float y = fxd * fxd / 10;
        const int flags = TEXT_FX_CENTER | TEXT_FX_WAVE;
        zk_text_set_wave(list, 5.0f);
        zk_text_put(list, 0, y, flags, {105 - 2 * fxd, 105 - 2 * fxd, 105 - 2 * fxd},
                    banner_text());
        zk_text_set_wave(list, 3.0f);
        zk_text_put(list, 0, y, flags, {255 - 5 * fxd, 205 - 4 * fxd, 205 - 4 * fxd},
                    banner_text());
        break;
    }
    case STATE_PAUSE:
        zk_text_put(list, 0, 237, TEXT_FX_HCENTER, level_number_rgb(), number);
        break;
    case STATE_LEVEL_END:
        zk_text_put(list, 0, 237, TEXT_FX_HCENTER, HUD_RGB, number);
        break;
    default:
        break;
    }
}

void counter_items(zk_text_list &list, int detail)
{
    if (zk_game.quota == 0)
        return;
    zk_text_put_glowing(list, zk_game.destroyed >= zk_game.quota, detail, 310, 237,
                        TEXT_FX_RIGHT, HUD_RGB,
                        format("%03lld/%03lld", zk_game.destroyed, zk_game.quota));
}

// Slides below the screen and darkens as time_fx grows; flashes for the first
// 10 ticks of every idle second.
void clock_items(zk_text_list &list, int detail)
{
    const int y = -215 - time_fx / 6;
    const int gb = static_cast<int>(205 - time_fx / 1.5);
    zk_text_put_glowing(list, zk_game.clock_ticks < 10, detail, 0, y, TEXT_FX_CENTER,
                        {105 - time_fx / 3, gb, gb}, format("%03lld", zk_game.clock));
}

// The colour of a panel's text, darkening as its panel slides out.
zk_rgb panel_rgb(int slide)
{
    const int gb = static_cast<int>(205 - slide / 1.244);
    return {static_cast<int>(145 - slide / 1.724), gb, gb};
}

void combo_items(zk_text_list &list, int detail)
{
    const float x = zk_hud_panel_outer(-1, combo_fx) + ZK_HUD_PANEL_TEXT_INSET;
    const zk_rgb c = panel_rgb(combo_fx);
    const std::string amount = format("%03lldx", zk_game.combo);
    if (detail == 1) {
        zk_text_put(list, x, -217, TEXT_FX_CENTER, SHADOW_RGB, amount);
        zk_text_put(list, x, -213, TEXT_FX_CENTER, SHADOW_RGB, amount);
    }
    zk_text_put(list, x, -215, TEXT_FX_CENTER, c, amount);
    zk_text_put(list, x, -165, TEXT_FX_CENTER, c, lang_tr("combo"));
}

void bonus_items(zk_text_list &list, int detail)
{
    const float x = zk_hud_panel_outer(1, bonus_fx) - ZK_HUD_PANEL_TEXT_INSET;
    const zk_rgb c = panel_rgb(bonus_fx);
    // A bonus below 2 multiplies nothing yet: the panel shows the first step.
    if (zk_game.bonus < 2)
        zk_text_put(list, x, -215, TEXT_FX_CENTER, c, "002x");
    else
        zk_text_put_glowing(list, zk_game.combo_ticks < 10, detail, x, -215, TEXT_FX_CENTER,
                            c, format("%03lldx", zk_game.bonus));
    zk_text_put(list, x, -165, TEXT_FX_CENTER, c, lang_tr("bonus"));
}

void banner_items(zk_text_list &list, int detail)
{
    const int flags = TEXT_FX_CENTER | TEXT_FX_WAVE;
    if (detail == 1) {
        zk_text_set_wave(list, 5.0f);
        zk_text_put(list, 0, 0, flags, {105, 105, 105}, banner_text());
    }
    zk_text_set_wave(list, 3.0f);
    zk_text_put(list, 0, 0, flags, {205, 205, 205}, banner_text());
}

// The wave settles from 400 to 0 as fxd counts down.
void game_over_items(zk_text_list &list)
{
    const int flags = TEXT_FX_CENTER | TEXT_FX_WAVE | TEXT_FX_SHADOW;
    zk_text_set_wave(list, 2.0f * fxd);
    zk_text_put(list, 0, 30, flags, {205, 205, 205}, lang_tr("GAME OVER"));
    zk_text_put(list, 0, -30, flags, {105, 105, 205}, lang_tr("TRY AGAIN!"));
    zk_text_set_wave(list, 3.0f);
}

// A game watched again says so under the score, pulsing, clear of the
// cube and of the combo and bonus panels below.
void replay_mark_items(zk_text_list &list)
{
    const int q = static_cast<int>(228.0f + 27.0f * std::sin(4.0f * mwk_system.anim_phase));
    zk_text_put(list, -310, 185, TEXT_FX_SHADOW, {q, 30, 30}, lang_tr("REPLAY"));
}

}  // namespace

float zk_hud_panel_outer(int side, int slide)
{
    const float corner = side < 0 ? mwk_view_left() : mwk_view_right();
    return corner + side * 2.0f * slide;
}

zk_text_list zk_hud_text_items()
{
    zk_text_list list;
    list.reserve(40);
    const int state = zk_game.play_state.load();
    const int detail = zk_detail();
    float wave = mwk_system.wave_amplitude;
    if (state != STATE_PAUSE) {
        wave = 3.0f;
        zk_text_set_wave(list, wave);
    }
    score_items(list, detail);
    level_number_items(list);
    counter_items(list, detail);
    clock_items(list, detail);
    combo_items(list, detail);
    bonus_items(list, detail);
    if (state == STATE_LEVEL_START) {
        banner_items(list, detail);
        zk_hud_banner_items(list);
    }
    if (state == STATE_LEVEL_END)
        zk_hud_tally_items(list, zk_hud_shown_values());
    if (state == STATE_PAUSE)
        zk_hud_pause_items(list, wave);
    if (gameover == 1)
        game_over_items(list);
    if (zk_screen.replay_mark)
        replay_mark_items(list);
    zk_hud_playon_items(list);
    return list;
}
