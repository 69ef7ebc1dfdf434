// Frame time of the busiest front-end screens in a real 640x480 AllegroGL
// window (Mesa's llvmpipe under Xvfb): the HUD in play as the baseline, the
// HUD with the AFTERMATH tally, the pause box with its wave, the ending line
// throwing sparks, and a menu frame. Each iteration draws one frame, flips and
// waits for it (glFinish); the figures to compare are the ratios to the play
// HUD. Most of a frame is the software renderer's; the text lists themselves
// cost microseconds (HudTallyItems).
#include <benchmark/benchmark.h>

#include <allegro.h>
#include <alleggl.h>

#include <cstdio>
#include <cmath>
#include <cstdlib>

#include <unistd.h>

#include "engine/system.h"
#include "engine/util.h"
#include "flow/globals.h"
#include "flow/hud.h"
#include "flow/hud_items.h"
#include "frontend/screens.h"
#include "game/camera.h"
#include "game/draw.h"
#include "game/game.h"
#include "game/resources.h"
#include "game/particles.h"

#include "../tests/frontend_sample.h"
#include "../tests/frontend_window.h"

namespace {

mwk_settings bench_settings{};
DATAFILE bench_data[2]{};

bool level_loaded = false;

// The game's own resources when they have been built, else the built-in font.
bool load_game_resources()
{
    if (chdir(KESTRIX_SOURCE_DIR) != 0 || access("data/system.dat", R_OK) != 0 || !zk_init())
        return false;
    if (!zk_load_level(1))
        return true;
    const int n = zk_game.level->size;
    const float view_dist = 2 * length(3.0f * n, 3.0f * n);
    vexil_cam_set(0, 0, 0, -M_PI / 2, 0, view_dist, 15);
    glFogf(GL_FOG_START, view_dist * 0.5f);
    glFogf(GL_FOG_END, view_dist * 1.2f);
    level_loaded = true;
    return true;
}

bool open_window()
{
    if (!frontend_open_window())
        return false;
    bench_settings.detail = 1;
    bench_settings.music = bench_settings.sfx = 127;
    mwk_system.settings = &bench_settings;
    return load_game_resources() || frontend_use_builtin_font(bench_data);
}

void game_record(int8_t state)
{
    zk_level *level = zk_game.level;
    frontend_load_game(frontend_busy_game(state));
    zk_game.level = level;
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
        allegro_gl_flip();
        glFinish();
    }
    state.counters["tris"] = zk_game.tris;
}

// The level drawn as play draws it, for the comparison with the same level's
// play frame: level 1 of data/level.dat with the game's textures.
void draw_level()
{
    vexil_cam_apply();
    glDisable(GL_BLEND);
    zk_level_updatedraw(zk_game.level, 1.0f, ZK_DRAW);
}

void BM_PlayFrameCubeOnly(benchmark::State &state)
{
    if (!level_loaded) {
        state.SkipWithError("data/level.dat not loaded (built by make)");
        return;
    }
    game_record(STATE_PLAY);
    frames(state, [] { draw_level(); });
}

void BM_PlayFrameCubeAndHud(benchmark::State &state)
{
    if (!level_loaded) {
        state.SkipWithError("data/level.dat not loaded (built by make)");
        return;
    }
    game_record(STATE_PLAY);
    frames(state, [] {
        draw_level();
        zk_hud_draw();
    });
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
    benchmark::RegisterBenchmark("PlayFrameCubeOnly", BM_PlayFrameCubeOnly)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PlayFrameCubeAndHud", BM_PlayFrameCubeAndHud)
        ->Unit(benchmark::kMicrosecond);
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
