// The game flow in a real 1024 x 768 window: frames per second and the share
// of logic steps left undrawn while a 9 x 9 x 9 level plays, and the processor time the
// menus take while idle at each AggressiveTask setting.
#include <allegro.h>
#include <alleggl.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

#include "engine/system.h"
#include "engine/timers.h"
#include "flow/flow.h"
#include "frontend/globals.h"
#include "frontend/menu_ids.h"
#include "game/game.h"
#include "game/level.h"
#include "game/score.h"
#include "input/vgamepad.h"
#include "bench_level.h"
#include "../tests/gl/test_window.h"

namespace {

mwk_settings bench_settings;
bool window_ready;

bool open_window()
{
    if (window_ready)
        return true;
    if (!test_window_open(1024, 768) || install_timer() != 0)
        return false;
    install_int_ex(bps_60, MWK_TIMER_60HZ);
    mwk_settings_defaults(&bench_settings);
    bench_settings.music = bench_settings.sfx = 0;
    mwk_system.settings = &bench_settings;
    vgamepad_set(bench_settings.controls);
    flow = flow_record{};
    window_ready = true;
    return true;
}

double cpu_seconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double now_seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Five seconds of level play; a turn of the next plane every second.
void BM_LevelPlayFrames(benchmark::State &state)
{
    if (!open_window()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    for (auto _ : state) {
        bench_start_level(9);
        const uint32_t frames0 = flow.frames, steps0 = flow.steps;
        const double start = now_seconds();
        double next_turn = start + 1.0;
        while (now_seconds() - start < 5.0) {
            zk_game.clock = 100;
            if (now_seconds() > next_turn) {
                next_turn += 1.0;
                zk_game.level->sel_plane = static_cast<int8_t>((zk_game.level->sel_plane + 1) % 9);
                key[KEY_E] = 1;
            }
            play_pass();
        }
        const double seconds = now_seconds() - start;
        const double drawn = flow.frames - frames0, steps = flow.steps - steps0;
        state.SetIterationTime(seconds);
        state.counters["frames/s"] = drawn / seconds;
        // Steps whose picture was never drawn: the frame skip's share.
        state.counters["skipped share"] = steps > 0 ? 1.0 - drawn / steps : 0.0;
    }
}
BENCHMARK(BM_LevelPlayFrames)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// Three seconds at rest on the main menu: processor time per second of wall time.
void BM_MenuIdleProcessor(benchmark::State &state)
{
    if (!open_window()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    bench_settings.aggressive_task = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        zk_game.play_state = STATE_MENU;
        menu_sys = menu_tar = MENU_MAIN;
        menu_dir = 0;
        menu_fx = 0.0f;
        menu_enter();
        const double start = now_seconds(), cpu = cpu_seconds();
        while (now_seconds() - start < 3.0)
            menu_pass();
        const double seconds = now_seconds() - start;
        state.SetIterationTime(seconds);
        state.counters["cpu share"] = (cpu_seconds() - cpu) / seconds;
    }
}
BENCHMARK(BM_MenuIdleProcessor)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
