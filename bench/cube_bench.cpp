// The cube pass on a full 9 x 9 x 9 level: drawing with face culling against
// drawing every face (side by side, in one run, at 1024 x 768), and the cost
// of one update pass in the middle of a chain reaction.
#include <allegro.h>
#include <alleggl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/settings.h"
#include "engine/util.h"
#include "video/frame_stats.h"
#include "world/camera.h"
#include "world/draw.h"
#include "game/game.h"
#include "game/rules.h"
#include "world/texturepool.h"
#include "../tests/gl/test_window.h"

namespace {

constexpr int N = 9;
constexpr int PASSES_PER_ROUND = 50;

bool window_ok = false;

struct frame_figures {
    double ms_per_frame = 0.0;
    uint32_t tris = 0, dropped = 0;
};
frame_figures culled, every_face;

// Kinds repeat in threes along x and step by one per plane and per row: the
// front face holds runs of three on every plane line, and each row that
// falls forward into the front brings new runs, so the chain runs deep.
zk_level *chain_level()
{
    zk_level *level = create_zk_level(N);
    for (int p = 0; p < N; p++)
        for (int row = 0; row < N; row++)
            for (int x = 0; x < N; x++)
                zk_set_tex(level, x, p, row, (x / 3 + p + row) % 8 + 1);
    return level;
}

bool open_window()
{
    if (!test_window_open(1024, 768))
        return false;
    // One colour per slot stands in for the painted textures.
    std::array<std::array<uint8_t, 3>, 9> colours;
    for (int slot = 0; slot < 9; slot++)
        colours[slot] = {static_cast<uint8_t>(60 + slot * 20), 90, 200};
    test_window_slot_textures(colours);
    vexil_cam_set(0, 0, 0, static_cast<float>(-M_PI / 2), 0, 2 * mwk_length(3 * N, 3 * N), 15);
    vexil_cam_update();
    return true;
}

// One frame as the game draws it; every face is drawn once the cube is
// spread beyond 1.1, which is the drawer's own every-face path.
void draw_frames(benchmark::State &state, float scale, frame_figures &out)
{
    if (!window_ok) {
        state.SkipWithError("no OpenGL window (needs the X display)");
        return;
    }
    zk_level *level = chain_level();
    zk_game.level = level;
    zk_game.play_state = STATE_PLAY;
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        vexil_cam_apply();
        zk_frame.tris = zk_frame.dropped = 0;
        zk_level_draw_standing(level, scale);
        glFinish();
        allegro_gl_flip();
        frames++;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.ms_per_frame = frames ? seconds * 1000.0 / frames : 0.0;
    out.tris = zk_frame.tris;
    out.dropped = zk_frame.dropped;
    state.counters["ms_per_frame"] = out.ms_per_frame;
    state.counters["tris"] = out.tris;
    state.counters["dropped"] = out.dropped;
    zk_game.level = nullptr;
    destroy_zk_level(level);
}

void BM_DrawCulled(benchmark::State &state) { draw_frames(state, 1.0f, culled); }
void BM_DrawEveryFace(benchmark::State &state) { draw_frames(state, 1.1001f, every_face); }

void BM_UpdatePassInAChain(benchmark::State &state)
{
    zk_level *level = chain_level();
    zk_game.level = level;
    zk_game.pick_col = zk_game.pick_plane = -1;
    for (int p = 0; p < N; p++)
        zk_plane_killcheck(level->planes[p], p);
    zk_level_killcheck_col_all(level);
    for (int i = 0; i < 25; i++)
        zk_level_step(level, nullptr);

    // Each round starts again from the same moment of the chain: half-way
    // through the dying, then the deaths end and the rows behind fall.
    std::vector<zk_block> snapshot(static_cast<size_t>(N) * N * N);
    std::vector<int8_t> flags(N);
    for (int p = 0; p < N; p++) {
        std::memcpy(&snapshot[p * N * N], level->planes[p]->blocks, sizeof(zk_block) * N * N);
        flags[p] = level->planes[p]->flags;
    }
    for (auto _ : state) {
        for (int p = 0; p < N; p++) {
            std::memcpy(level->planes[p]->blocks, &snapshot[p * N * N], sizeof(zk_block) * N * N);
            level->planes[p]->flags = flags[p];
        }
        for (int i = 0; i < PASSES_PER_ROUND; i++)
            zk_level_step(level, nullptr);
        benchmark::DoNotOptimize(level->busy);
    }
    // Seconds per pass (printed with its SI prefix, u = microseconds).
    state.counters["s_per_pass"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * PASSES_PER_ROUND,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    zk_game.level = nullptr;
    destroy_zk_level(level);
}

}  // namespace

BENCHMARK(BM_DrawCulled)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_DrawEveryFace)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_UpdatePassInAChain)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    window_ok = open_window();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (culled.ms_per_frame > 0.0 && every_face.ms_per_frame > 0.0) {
        std::printf("9x9x9 at 1024x768: culled %.3f ms/frame (%u tris drawn, %u dropped); "
                    "every face %.3f ms/frame (%u tris); every face / culled = %.2f\n",
                    culled.ms_per_frame, culled.tris, culled.dropped, every_face.ms_per_frame,
                    every_face.tris, every_face.ms_per_frame / culled.ms_per_frame);
    }
    return 0;
}
