// Screens drawn by the frontend's picture tests: how each is set up, how it
// is drawn, and the colour the frame is cleared to before it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "frontend/globals.h"
#include "frontend/hud.h"
#include "frontend/screens.h"
#include "frontend_sample.h"

struct screen_case {
    std::string name;
    std::function<void()> set_up;
    std::function<void()> draw;
    float clear[3];
};

// The menu screen `sys`, drawn by `screen` over the menus' background, with
// row `sel` highlighted and the pattern at a fixed place.
inline screen_case menu_case(const char *name, int32_t sys, int32_t sel, void (*screen)())
{
    return {name,
            [sys, sel] {
                menu_sys = menu_tar = sys;
                menu_sel = sel;
                time_fx = 40;
            },
            [screen] {
                menu_background();
                screen();
            },
            {0, 0, 0}};
}

// The HUD of a busy game in `state`, after `more` has set what the case adds.
inline screen_case hud_case(const char *name, int8_t state, std::function<void()> more, float r, float g, float b)
{
    return {name,
            [state, more] {
                frontend_load_game(frontend_busy_game(state));
                fxd = 30;
                more();
            },
            zk_hud_draw,
            {r, g, b}};
}
