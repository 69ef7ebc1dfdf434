// kestrix-synth: renders a score of content/sound into a 16-bit WAV file.
//
//   kestrix-synth render SCORE OUT.wav   render, level and write; print the figures
//   kestrix-synth measure FILE.wav       print the figures of an existing file
//
// Exit status 0 on success, 1 on a bad score or file, 2 on a bad command line.
#include <cstdio>
#include <string>

#include "level.h"
#include "render.h"
#include "score.h"
#include "wav.h"

namespace {

void print_figures(const std::string &name, const snd_buffer &b, size_t loop_frames, double gain_db) {
    std::printf("%s: %d Hz, %d ch, %.2f s", name.c_str(), b.rate, b.channels,
                double(snd_buffer_frames(b)) / b.rate);
    if (loop_frames)
        std::printf(", loop %.2f s", double(loop_frames) / b.rate);
    std::printf(", loudness %.1f dBFS, peak %.1f dBFS", snd_loudness_db(b), snd_db(snd_peak(b)));
    if (gain_db != 0.0)
        std::printf(", mix levelled by %+.1f dB", gain_db);
    std::printf("\n");
}

int render(const std::string &score_path, const std::string &out_path) {
    snd_score score;
    std::string error;
    if (!snd_score_load(score_path, score, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    size_t loop_frames = 0;
    double gain_db = 0;
    const snd_buffer b = snd_render(score, loop_frames, gain_db);
    if (!snd_wav_write(out_path, b, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    print_figures(out_path, b, score.music ? loop_frames : 0, gain_db);
    return 0;
}

int measure(const std::string &path) {
    snd_buffer b;
    std::string error;
    if (!snd_wav_read(path, b, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    print_figures(path, b, 0, 0.0);
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "render" && argc == 4)
        return render(argv[2], argv[3]);
    if (command == "measure" && argc == 3)
        return measure(argv[2]);
    std::fprintf(stderr,
                 "usage: kestrix-synth render SCORE OUT.wav\n"
                 "       kestrix-synth measure FILE.wav\n");
    return 2;
}
