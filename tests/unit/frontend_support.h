// Shared set-up of the front-end unit tests: Allegro without a display (enough
// for the built-in font and makecol), a settings record, the flow's globals at
// rest, and helpers to look items up.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/system.h"
#include "frontend/globals.h"
#include "frontend/text_list.h"
#include "frontend_sample.h"
#include "game/game.h"
#include "program_state.h"
#include "video/frame_stats.h"

class FrontendTest : public kx::fresh_state_test {
protected:
    mwk_settings settings{};

    void SetUp() override
    {
        kx::fresh_state_test::SetUp();
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        set_color_depth(32);
        settings.detail = 1;
        settings.music = 127;
        settings.sfx = 127;
        mwk_system.settings = &settings;
        frontend_reset_flow_globals();
        zk_frame.tris = 0;
    }

    void TearDown() override
    {
        mwk_system.settings = nullptr;
        kx::fresh_state_test::TearDown();
    }
};

// The item showing exactly `text`, or nullptr.
inline const zk_text_item *find_item(const zk_text_list &list, const std::string &text)
{
    for (const zk_text_item &item : list)
        if (item.text == text)
            return &item;
    return nullptr;
}

inline std::vector<const zk_text_item *> find_all(const zk_text_list &list,
                                                 const std::string &text)
{
    std::vector<const zk_text_item *> found;
    for (const zk_text_item &item : list)
        if (item.text == text)
            found.push_back(&item);
    return found;
}

inline bool same_rgb(zk_rgb a, zk_rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

#define EXPECT_RGB(actual, r_, g_, b_)                                                   \
    EXPECT_TRUE(same_rgb((actual), zk_rgb{(r_), (g_), (b_)}))                              \
        << "colour (" << (actual).r << ", " << (actual).g << ", " << (actual).b << ")"
