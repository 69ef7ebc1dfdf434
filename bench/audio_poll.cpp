// CPU cost of one poll of both sound pools while a music MP3 streams and
// four effects play (two WAV, two MP3), with the polls paced by the mixer
// as the 60 Hz tick paces them in the game. Runs on the ALSA file device
// over the null device, like the audio tests (needs the X display).
#include <benchmark/benchmark.h>

#include <chrono>

#ifndef KESTRIX_BINARY_DIR
#define KESTRIX_BINARY_DIR KESTRIX_SOURCE_DIR "/build"
#endif
#include "../tests/gl/audio_support.h"

using namespace audio_test;
namespace af = audio_fixtures;

namespace {

const char *const EFFECTS[] = {"rotate", "explode", "select", "pick"};

bool start_scene()
{
    static bool ready = false, ok = false;
    if (ready)
        return ok;
    ready = true;
    if (!start_sound(true, 0))
        return false;
    place(MUSICA_POOL_MUS, "level_play.MP3", af::make_mp3("tone440_3.000000.mp3", 440, 3.0));
    place(MUSICA_POOL_SFX, "rotate.WAV", af::make("tone1000_6s.wav", af::wav_bytes(1000, 6 * 22050, 22050)));
    place(MUSICA_POOL_SFX, "explode.WAV", af::make("tone1000_05s.wav", af::wav_bytes(1000, 22050)));
    place(MUSICA_POOL_SFX, "select.MP3", af::make_mp3("tone880_4.500000.mp3", 880, 4.5));
    place(MUSICA_POOL_SFX, "pick.MP3", af::make_mp3("tone880_0.300000.mp3", 880, 0.3));
    musica_play(MUSICA_POOL_MUS, "level_play", 255, 127);
    ok = item_of(MUSICA_POOL_MUS, "level_play") != nullptr;
    return ok;
}

// Effects that have ended are started again, so that four always play.
void keep_effects_playing()
{
    for (const char *cue : EFFECTS) {
        musica_item *item = item_of(MUSICA_POOL_SFX, cue);
        bool ended = item && item->type != MUSICA_TYPE_MP3 && voice_get_position(item->voice) < 0;
        if (!item || item->flags == 0 || ended)
            musica_play(MUSICA_POOL_SFX, cue, 255, 127);
    }
}

void BM_PollBothPoolsPerTick(benchmark::State &state)
{
    if (!start_scene()) {
        state.SkipWithError("no sound set-up");
        return;
    }
    for (auto _ : state) {
        keep_effects_playing();
        wait_frames(TICK_FRAMES);
        auto t0 = std::chrono::steady_clock::now();
        musica_poll();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}
BENCHMARK(BM_PollBothPoolsPerTick)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

// The same poll back to back: no buffer is free, so this is the fixed cost
// of walking the pools and stepping the items.
void BM_PollBothPoolsNothingToFill(benchmark::State &state)
{
    if (!start_scene()) {
        state.SkipWithError("no sound set-up");
        return;
    }
    keep_effects_playing();
    musica_poll();
    for (auto _ : state)
        musica_poll();
}
BENCHMARK(BM_PollBothPoolsNothingToFill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
