/*
 * Measures interleaved float buffers and reshapes them in place. Peaks are handled as amplitudes
 * and loudness as mean power, so decibels convert with 20 log10 for the first and 10 log10 for the
 * second. snd_normalise relies on snd_loudness_db for its gain, and snd_trim_tail on snd_peak for
 * its threshold. The trim and the fades work on whole frames, so channels stay aligned.
 */
#include "level.h"

#include <algorithm>
#include <cmath>
#include <vector>

double snd_db(double amplitude) {
    return amplitude > 1e-10 ? 20.0 * std::log10(amplitude) : -200.0;
}

double snd_peak(const snd_buffer &b) {
    double peak = 0;
    for (float s : b.samples)
        peak = std::max(peak, double(std::fabs(s)));
    return peak;
}

double snd_loudness_db(const snd_buffer &b) {
    // Counts samples, not frames: 44100 Hz stereo gives 882 * 2 = 1764. The minimum of 1 keeps the
    // loop advancing at rates under 50.
    const size_t block = std::max<size_t>(1, size_t(b.rate / 50)) * size_t(b.channels);
    std::vector<double> power;
    for (size_t at = 0; at < b.samples.size(); at += block) {
        const size_t end = std::min(b.samples.size(), at + block);
        double sum = 0;
        for (size_t i = at; i < end; ++i)
            sum += double(b.samples[i]) * b.samples[i];
        // The last block may be short, so it is averaged over its own length.
        power.push_back(sum / double(end - at));
    }
    if (power.empty())
        return -200.0;
    const double loudest = *std::max_element(power.begin(), power.end());
    const double floor = std::max(std::pow(10.0, -60.0 / 10.0), loudest * std::pow(10.0, -15.0 / 10.0));
    double sum = 0;
    size_t used = 0;
    for (double p : power)
        if (p >= floor) {
            sum += p;
            ++used;
        }
    return used ? 10.0 * std::log10(sum / double(used)) : -200.0;
}

double snd_max_step(const snd_buffer &b, size_t from, size_t to) {
    const size_t frames = snd_buffer_frames(b);
    to = std::min(to, frames);
    double step = 0;
    // Starting at from + 1 keeps the look back by one frame inside the range, even when `from` is
    // 0.
    for (size_t f = from + 1; f < to; ++f)
        for (int c = 0; c < b.channels; ++c) {
            const size_t i = f * size_t(b.channels) + size_t(c);
            step = std::max(step, double(std::fabs(b.samples[i] - b.samples[i - size_t(b.channels)])));
        }
    return step;
}

void snd_fade_edges(snd_buffer &b, size_t in_frames, size_t out_frames) {
    const size_t frames = snd_buffer_frames(b);
    constexpr double kPi = 3.14159265358979323846;
    auto scale = [&](size_t f, double g) {
        for (int c = 0; c < b.channels; ++c)
            b.samples[f * size_t(b.channels) + size_t(c)] *= float(g);
    };
    for (size_t f = 0; f < std::min(in_frames, frames); ++f)
        scale(f, 0.5 - 0.5 * std::cos(kPi * double(f) / double(in_frames)));
    // Runs backwards from the last frame, which gets gain 0. Where the two fades overlap, their
    // gains multiply.
    for (size_t i = 0; i < std::min(out_frames, frames); ++i)
        scale(frames - 1 - i, 0.5 - 0.5 * std::cos(kPi * double(i) / double(out_frames)));
}

void snd_trim_tail(snd_buffer &b, double below_db) {
    const double limit = snd_peak(b) * std::pow(10.0, below_db / 20.0);
    size_t keep = b.samples.size();
    while (keep > 0 && std::fabs(b.samples[keep - 1]) <= limit)
        --keep;
    // Rounds up to a whole frame: 5 samples kept in stereo become 3 frames, 6 samples.
    const size_t frames = (keep + size_t(b.channels) - 1) / size_t(b.channels);
    b.samples.resize(frames * size_t(b.channels));
}

double snd_normalise(snd_buffer &b, double loudness_db, double peak_db) {
    const double now = snd_loudness_db(b);
    if (now <= -200.0)
        return 0.0;
    const double gain_db = loudness_db - now;
    const double gain = std::pow(10.0, gain_db / 20.0);
    const double ceiling = std::pow(10.0, peak_db / 20.0);
    const double knee = 0.75 * ceiling;
    for (float &s : b.samples) {
        double x = s * gain;
        const double m = std::fabs(x);
        if (m > knee) {
            // Above the knee the curve bends toward the ceiling and never reaches it.
            const double room = ceiling - knee;
            // With a ceiling of 1, an input of 1.25 gives 0.75 + 0.25 * tanh(2), about 0.99. The
            // slope is 1 at the knee, so the curve joins without a corner.
            x = std::copysign(knee + room * std::tanh((m - knee) / room), x);
        }
        s = float(x);
    }
    return gain_db;
}
