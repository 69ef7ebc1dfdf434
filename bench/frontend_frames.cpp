// Frame time of the busiest front-end screens in a real 640x480 AllegroGL
// window (Mesa's llvmpipe under Xvfb): the HUD in play as the baseline, the
// HUD with the AFTERMATH tally, the pause box with its wave, the ending line
// throwing sparks, and a menu frame. Each iteration draws one frame and waits
// for it (glFinish); the figures to compare are the ratios to the play HUD.
#include <benchmark/benchmark.h>

#include <allegro.h>
#include <alleggl.h>

#include <cstdio>
#include <cstdlib>

#include "engine/system.h"
#include "flow/globals.h"
#include "flow/hud.h"
#include "flow/hud_items.h"
#include "frontend/screens.h"
#include "game/game.h"
#include "game/particles.h"

namespace {

mwk_settings bench_settings{};
DATAFILE bench_data[2]{};

bool open_window()
{
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0 || install_allegro_gl() != 0)
        return false;
    allegro_gl_clear_settings();
    allegro_gl_set(AGL_COLOR_DEPTH, 32);
    allegro_gl_set(AGL_Z_DEPTH, 24);
    allegro_gl_set(AGL_DOUBLEBUFFER, 1);
    allegro_gl_set(AGL_WINDOWED, TRUE);
    allegro_gl_set(AGL_SUGGEST, AGL_COLOR_DEPTH | AGL_Z_DEPTH | AGL_DOUBLEBUFFER | AGL_WINDOWED);
    set_color_depth(32);
    if (set_gfx_mode(GFX_OPENGL_WINDOWED, 640, 480, 0, 0) != 0)
        return false;
    mwk_opengl_state();
    bench_settings.detail = 1;
    bench_settings.music = bench_settings.sfx = 127;
    mwk_system.settings = &bench_settings;
    bench_data[0].dat = font;
    bench_data[0].type = DAT_FONT;
    bench_data[1].type = DAT_END;
    zk_game.system_data = bench_data;
    zk_game.fonts[0] = allegro_gl_convert_allegro_font(font, AGL_FONT_TYPE_TEXTURED, 1.0);
    return zk_game.fonts[0] != nullptr;
}

void game_record(int8_t state)
{
    zk_game.play_state = state;
    zk_game.level = nullptr;
    zk_game.score = 123456;
    zk_game.score_pending = 40;
    zk_game.level_no = 12;
    zk_game.destroyed = 47;
    zk_game.quota = 40;
    zk_game.combo = 6;
    zk_game.bonus = 9;
    zk_game.combo_ticks = 4;
    zk_game.clock_ticks = 4;
    zk_game.clock = 3;
    zk_game.difficulty = 3;
    zk_game.continues = 2;
    zk_game.pick_col = zk_game.pick_plane = -1;
    time_fx = combo_fx = bonus_fx = 0;
    fxd = 30;
    afm = 0;
}

template <typename Draw>
void frames(benchmark::State &state, Draw draw)
{
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        zk_game.tris = 0;
        mwk_system.anim_phase += 0.01f;
        draw();
        glFinish();
    }
    state.counters["tris"] = zk_game.tris;
}

void BM_HudPlay(benchmark::State &state)
{
    game_record(STATE_PLAY);
    frames(state, [] { zk_hud_draw(); });
}

void BM_HudTally(benchmark::State &state)
{
    game_record(STATE_LEVEL_END);
    afm = 6;
    time_fx = 120;
    combo_fx = bonus_fx = 250;
    frames(state, [] {
        zk_hud_draw();
        zk_particles_update();
        zk_particles_draw();
    });
}

void BM_HudPause(benchmark::State &state)
{
    game_record(STATE_PAUSE);
    mwk_system.wave_amplitude = 40.0f;
    frames(state, [] { zk_hud_draw(); });
}

void BM_EndingWithSparks(benchmark::State &state)
{
    afm = 3;
    menu_fx = 20.0f;
    combo_fx = 0;
    frames(state, [] {
        zk_ending_text();
        zk_particles_update();
        zk_particles_draw();
    });
}

void BM_MenuMain(benchmark::State &state)
{
    menu_fx = 0.0f;
    menu_dir = 0;
    frames(state, [] {
        menu_background();
        menu_main();
    });
}

// The HUD's item building alone, without drawing: the CPU share of a frame.
void BM_HudTallyItems(benchmark::State &state)
{
    game_record(STATE_LEVEL_END);
    afm = 6;
    for (auto _ : state)
        benchmark::DoNotOptimize(zk_hud_text_items());
}

}  // namespace

int main(int argc, char **argv)
{
    if (!open_window()) {
        std::fprintf(stderr, "frontend_frames: no OpenGL window (is there an X display?)\n");
        return 1;
    }
    benchmark::RegisterBenchmark("HudPlay", BM_HudPlay)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("HudTally", BM_HudTally)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("HudPause", BM_HudPause)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("EndingWithSparks", BM_EndingWithSparks)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("MenuMain", BM_MenuMain)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("HudTallyItems", BM_HudTallyItems)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
