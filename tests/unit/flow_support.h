// Shared set-up of the game-flow tests: headless flow, default settings,
// the gamepad bound to the default keys, and a clean game record.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include "engine/system.h"
#include "flow/flow.h"
#include "flow/outputs.h"
#include "frontend/globals.h"
#include "frontend/menu_ids.h"
#include "game/game.h"
#include "input/vgamepad.h"
#include "program_state.h"

struct FlowTest : kx::fresh_state_test {
    mwk_settings settings{};

    void SetUp() override
    {
        kx::fresh_state_test::SetUp();
        mwk_settings_defaults(&settings);
        mwk_system.settings = &settings;
        flow = flow_record{};
        flow.headless = 1;
        flow_screens_install();
        vgamepad_set(settings.controls);
        vgamepad.state = 0;
        for (int k = 0; k < KEY_MAX; ++k)
            key[k] = 0;
        fadea = 0.0f;
        fskip_hold = 0.0f;
        menu_sys = menu_tar = MENU_MAIN;
        menu_dir = 0;
        menu_fx = 0.0f;
        menu_sel = 0;
        menu_ofs = 0;
    }

    void TearDown() override
    {
        mwk_system.settings = nullptr;
        kx::fresh_state_test::TearDown();
    }

    // The buttons seen by the handlers of this pass, as after a poll.
    static void buttons(uint32_t mask) { vgamepad.state = mask; }

    // A menu screen standing still with `sel` highlighted.
    static void at_rest_on(int32_t screen, int32_t sel)
    {
        menu_sys = menu_tar = screen;
        menu_dir = 0;
        menu_fx = 0.0f;
        menu_sel = sel;
    }

    // Buttons pressed in the menu.
    static void press(uint32_t mask)
    {
        buttons(mask);
        menu_input();
    }
};
