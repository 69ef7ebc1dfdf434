// A sound environment for the audio tests: a private HOME whose ALSA
// configuration sends the default device to a raw file over the null device
// (or no configuration at all: no sound card), a working folder with
// data/music and data/sfx, Allegro with timers and sound, the manager, and
// readers for the mixed output (unsigned 16-bit stereo at the mixer's rate).
#pragma once

#include <allegro.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/musica.h"
#include "engine/system.h"
#include "../fixtures/audio/audio_fixtures.h"

namespace audio_test {

namespace fs = std::filesystem;

constexpr int TICK_FRAMES = 735;  // 1/60 s at 44.1 kHz

struct sound_env {
    fs::path root;
    fs::path output;  // the mixed output, raw
    mwk_settings settings{};
    int mixer_rate = 44100;
};

inline sound_env &env()
{
    static sound_env e;
    return e;
}

// A fresh working folder with data/music and data/sfx, removed when the
// process ends. Call it before Allegro starts: the removal is registered
// before Allegro's own exit handler, so it runs after the mixer stopped.
inline bool make_work_folder()
{
    sound_env &e = env();
    char tmpl[] = "/tmp/kestrix-audio-XXXXXX";
    if (!mkdtemp(tmpl))
        return false;
    e.root = tmpl;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(env().root, ec);
    });
    e.output = e.root / "out.raw";
    fs::create_directories(e.root / "home");
    fs::create_directories(e.root / "data" / "music");
    fs::create_directories(e.root / "data" / "sfx");
    fs::current_path(e.root);
    return true;
}

// Sets everything up in a fresh folder; with_card false leaves ALSA without
// any usable device. Each test runs in its own process, so this runs once.
inline bool start_sound(bool with_card = true, int resource_flushing = 1)
{
    sound_env &e = env();
    if (!make_work_folder())
        return false;
    if (with_card) {
        std::ofstream rc(e.root / "home" / ".asoundrc");
        rc << "pcm.!default { type file; slave.pcm \"null\"; file \"" << e.output.string()
           << "\"; format \"raw\" }\n";
    }
    setenv("HOME", (e.root / "home").c_str(), 1);
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
        return false;
    install_timer();
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, "") != 0)
        return false;
    e.mixer_rate = get_mixer_frequency() > 0 ? get_mixer_frequency() : 44100;
    e.settings.resource_flushing = resource_flushing;
    e.settings.music = 255;
    e.settings.sfx = 255;
    mwk_system.settings = &e.settings;
    musica_system.volume[MUSICA_POOL_MUS] = 255;
    musica_system.volume[MUSICA_POOL_SFX] = 255;
    return musica_init() == 1;
}

inline void set_flushing(int on) { env().settings.resource_flushing = on; }

inline fs::path pool_dir(uint8_t pool)
{
    return env().root / "data" / (pool == MUSICA_POOL_MUS ? "music" : "sfx");
}

// Puts a fixture into data/music or data/sfx under the cue's file name.
inline void place(uint8_t pool, const std::string &file, const fs::path &from)
{
    fs::copy_file(from, pool_dir(pool) / file, fs::copy_options::overwrite_existing);
}

inline void place_bytes(uint8_t pool, const std::string &file, const std::vector<uint8_t> &bytes)
{
    std::ofstream f(pool_dir(pool) / file, std::ios::binary);
    f.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline musica_item *item_of(uint8_t pool, const char *name)
{
    return musica_node_get(musica_node_search_name(pool, name));
}

inline int pool_count(uint8_t pool) { return mwk_ll_retrieve_count(musica_system.pool[pool]); }

// Sample frames that have reached the output file so far.
inline long frames_out()
{
    std::error_code ec;
    auto size = fs::file_size(env().output, ec);
    return ec ? 0 : static_cast<long>(size / 4);
}

// Waits until the mixer has written n more frames than the last wait asked
// for. This is the mixer's own clock: the null device runs faster than real
// time and writes in chunks, and an absolute target keeps the ticks in step
// with what it mixes on average. Gives up after ten seconds.
inline void wait_frames(long n)
{
    static long target = -1;
    long now = frames_out();
    target = std::max(target, now - 4 * TICK_FRAMES) + n;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (frames_out() < target && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
}

// One game tick: a sixtieth of a second of mixing, then the poll.
inline void tick(int n = 1)
{
    for (int i = 0; i < n; ++i) {
        wait_frames(TICK_FRAMES);
        musica_poll();
    }
}

// The left channel of the output from frame 'from' on, centred on 0.
inline std::vector<double> left_channel(long from = 0)
{
    std::ifstream f(env().output, std::ios::binary);
    std::vector<uint8_t> raw((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<double> out;
    for (size_t i = static_cast<size_t>(from) * 4; i + 3 < raw.size(); i += 4)
        out.push_back(static_cast<double>(raw[i] | (raw[i + 1] << 8)) - 32768.0);
    return out;
}

inline double rms(const std::vector<double> &s, size_t from, size_t len)
{
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < from + len && i < s.size(); ++i, ++n)
        sum += s[i] * s[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

// Amplitude of one frequency in a window (Goertzel).
inline double tone(const std::vector<double> &s, size_t from, size_t len, double freq)
{
    double w = 2.0 * M_PI * freq / env().mixer_rate, c = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    size_t n = 0;
    for (size_t i = from; i < from + len && i < s.size(); ++i, ++n) {
        double s0 = s[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    if (n == 0)
        return 0;
    double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(n);
}

}  // namespace audio_test
