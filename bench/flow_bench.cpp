// Headless level play: logic passes per second of the shared play controller
// and the cube's update pass, as kestrix-sim runs them.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "engine/system.h"
#include "flow/flow.h"
#include "frontend/globals.h"
#include "game/game.h"
#include "game/level.h"
#include "game/score.h"
#include "input/vgamepad.h"
#include "bench_level.h"

namespace {

mwk_settings bench_settings;

// A full cube whose kinds differ along every line, in level play after the zoom-in.
void start_level(int n)
{
    mwk_settings_defaults(&bench_settings);
    bench_settings.music = bench_settings.sfx = 0;
    mwk_system.settings = &bench_settings;
    vgamepad_set(bench_settings.controls);
    flow.headless = 1;
    bench_start_level(n);
}

// Passes with a turn of the selected plane requested every 100 passes, so
// that the cube keeps turning and falling.
void BM_PlayPasses(benchmark::State &state)
{
    start_level(static_cast<int>(state.range(0)));
    long pass = 0;
    for (auto _ : state) {
        if (++pass % 100 == 0) {
            key[KEY_E] = 1;
            zk_game.level->sel_plane = static_cast<int8_t>((pass / 100) % zk_game.level->size);
        }
        play_pass();
        zk_game.clock = 100;
        zk_game.play_state = STATE_PLAY;
    }
    state.counters["passes/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayPasses)->Arg(3)->Arg(9);

}  // namespace

BENCHMARK_MAIN();
