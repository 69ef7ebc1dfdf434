// Every screen drawn once in a real window: each frame must show something,
// and with KESTRIX_SHOTS=DIR set each is saved there as DIR/NAME.ppm to be
// looked at.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <cstring>
#include <functional>
#include <string>

#include "flow/menus/menu_screen.h"
#include "frontend/hud.h"
#include "frontend/screens.h"
#include "frontend_gl_support.h"
#include "hiscore/hiscore.h"
#include "input/vgamepad.h"
#include "video/frame_stats.h"

namespace {

// Draws the intro, title, menu pages, HUD states, name entry and ending one after another, and
// checks that each frame has lit pixels and counted triangles. Every picture goes through shot(),
// while the test body sets the globals that the next screen reads. Those globals carry over
// between shots, so the order matters: a value set for one screen holds until it is changed, and
// moving or adding a shot can alter the ones after it.
class ShotsGlTest : public FrontendGlTest {
protected:
    void shot(const char *name, const std::function<void()> &draw, float r = 0, float g = 0,
              float b = 0)
    {
        // The frame is saved before the checks, so an empty one can still be looked at, and EXPECT
        // lets the remaining shots run. A tinted clear colour could light the box by itself; the
        // triangle count shows that something was really drawn.
        begin_frame(r, g, b);
        draw();
        read_frame();
        save_shot(name);
        int box[4];
        EXPECT_TRUE(lit_box(-320, -240, 319, 239, box)) << name << " is empty";
        EXPECT_GT(zk_frame.tris, 0u) << name;
    }
};

TEST_F(ShotsGlTest, EveryScreenShowsSomething)
{
    // A fixed phase keeps animated parts the same from run to run.
    mwk_system.anim_phase = 0.7f;
    const int32_t KB = VGAMEPAD_KEYBOARD;
    const int32_t keys[10] = {KB | KEY_UP,  KB | KEY_DOWN,  KB | KEY_LEFT, KB | KEY_RIGHT,
                              KB | KEY_Z,   KB | KEY_X,     KB | KEY_ENTER, KB | KEY_ESC,
                              KB | KEY_A,   KB | KEY_S};
    // Copies all ten bindings, so settings.controls must hold at least ten 32-bit values.
    std::memcpy(settings.controls, keys, sizeof keys);

    time_fx = 250;
    combo_fx = 230;
    shot("intro", [] { zk_intro(); });
    bonus_fx = 250;
    shot("title", [] { zk_title(); });

    const auto menu = [](void (*screen)()) {
        // The screen pointer is captured by value, because the returned function runs after this
        // call has ended.
        return [screen] {
            menu_background();
            screen();
        };
    };
    time_fx = 40;
    menu_ofs = MAIN_OFS;
    shot("menu_main", menu(menu_main));
    menu_ofs = 0;
    for (int32_t page = MENU_HOWTO; page <= MENU_HOWTO_LAST; ++page) {
        menu_sys = page;
        // Names count from 1, so page MENU_HOWTO is saved as menu_howto_1. The temporary string
        // lives until shot() returns, which keeps its c_str() valid.
        shot(("menu_howto_" + std::to_string(page - MENU_HOWTO + 1)).c_str(), menu(menu_howto));
    }
    menu_sel = 2;
    shot("menu_newgame", menu(menu_newgame));
    menu_sel = 1;
    shot("menu_options", menu(menu_options));
    shot("menu_controls", menu(menu_setcontrols));
    menu_sel = 4;
    menu_sys = MENU_DEFININGCONTROLS;
    shot("menu_capture", menu(menu_definingcontrols));
    menu_sys = MENU_SETPERF;
    menu_sel = PERF_TASK;
    menu_ofs = PERF_OFS;
    settings.aggressive_task = 1;
    settings.block_symbols = 1;
    shot("menu_perf", menu(menu_setperf));
    menu_ofs = 0;
    // At volume 0 the effects row shows OFF in place of its bar.
    settings.sfx = 0;
    menu_sel = 3;  // RESET CHANGES
    shot("menu_audio", menu(menu_setaudio));
    menu_sel = 0;
    menu_ofs = 3;
    const hiscore_entry entries[HISCORE_COUNT] = {
        {987654, 36, "ACE"}, {50000, 35, "100%"}, {4000, 12, "KESTRIX"}, {300, 2, "BOB"},
        {0, 1, ""}};
    std::memcpy(hiscore_entries, entries, sizeof entries);
    shot("menu_halloffame", menu(menu_halloffame));
    menu_fx = 200.0f;
    menu_dir = -1;
    shot("menu_halloffame_sliding", menu(menu_halloffame));
    // Ends the slide, so that the later screens do not start from its offset.
    menu_fx = 0.0f;
    menu_dir = 0;

    frontend_load_game(frontend_busy_game(STATE_PLAY));
    // At 0 the combo and bonus panels are in view; at 250 they are hidden.
    time_fx = combo_fx = bonus_fx = 0;
    fxd = 30;
    shot("hud_play", [] { zk_hud_draw(); }, 131 / 255.0f, 146 / 255.0f, 154 / 255.0f);
    zk_game.play_state = STATE_PAUSE;
    mwk_system.wave_amplitude = 20.0f;
    menu_sel = 1;
    menu_ofs = 0;
    shot("hud_pause", [] { zk_hud_draw(); });
    zk_game.play_state = STATE_LEVEL_END;
    time_fx = combo_fx = bonus_fx = 250;
    afm = 6;
    shot("hud_tally", [] { zk_hud_draw(); }, 0.1f, 0.1f, 0.3f);
    zk_game.destroyed = 30;
    afm = 3;
    fxd = 120;
    // Catches the level-end bands part of the way in, where the shot before had them finished at
    // 250.
    time_fx = 120;
    shot("hud_tally_sliding", [] { zk_hud_draw(); });
    zk_game.play_state = STATE_GAME_OVER;
    gameover = 1;
    zk_game.quota = 0;
    fxd = 10;
    shot("hud_gameover", [] { zk_hud_draw(); }, 0.1f, 0.1f, 0.3f);
    gameover = 0;
    menu_sel = 7;
    std::strcpy(hien, "KES");
    // The play state is still STATE_GAME_OVER here, and the entry screen goes on top of the HUD.
    shot("name_entry", [] {
        zk_hud_draw();
        zk_hiscore_entry();
    }, 0.1f, 0.1f, 0.3f);

    afm = 2;
    menu_fx = 120.0f;
    shot("ending", [] { zk_ending_text(); }, 0.1f, 0.1f, 0.3f);
    menu_fx = 30.0f;
    shot("ending_flying", [] { zk_ending_text(); }, 0.1f, 0.1f, 0.3f);
}

}  // namespace
