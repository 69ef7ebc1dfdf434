// Start-up cost of the game resources: zk_init (resource file, font
// conversion, 16 painted textures and 19 uploads) at detail 0 and 1, and
// single recipes at both texture sizes.
#include <allegro.h>
#include <alleggl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/settings.h"
#include "engine/system.h"
#include "world/resources.h"
#include "world/texgen.h"
#include "../tests/gl_window.h"

namespace {

mwk_settings settings{};

bool open_window_once()
{
    static int state = -1;
    if (state >= 0)
        return state == 1;
    state = 0;
    if (chdir(KESTRIX_SOURCE_DIR) != 0 || !open_gl_window())
        return false;
    mwk_system.settings = &settings;
    state = 1;
    return true;
}

void BM_zk_init(benchmark::State &state)
{
    if (!open_window_once()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    settings.detail = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        if (!zk_init()) {
            state.SkipWithError("zk_init failed (is data/system.dat built?)");
            break;
        }
        glFinish();
        state.PauseTiming();
        zk_exit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_zk_init)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_zk_texgen(benchmark::State &state)
{
    if (!open_window_once()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    const auto size = static_cast<uint32_t>(state.range(0));
    const auto recipe = static_cast<uint8_t>(state.range(1));
    for (auto _ : state) {
        GLuint t = zk_texgen(size, recipe);
        benchmark::DoNotOptimize(t);
        glDeleteTextures(1, &t);
    }
}
// A block kind (all four finishing steps), the cap (disc loop), the spark
// (translucent circles, two blurs) and the panel at its fixed 128 pixels.
BENCHMARK(BM_zk_texgen)
    ->Args({32, 0})->Args({64, 0})->Args({32, 8})->Args({64, 8})
    ->Args({32, 9})->Args({64, 9})->Args({128, 11})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
