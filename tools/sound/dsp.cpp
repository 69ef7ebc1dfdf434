/*
 * Computes sound sample by sample. The envelope and wave functions depend only on their arguments,
 * so they can be evaluated in any order. Noise, filter, echo and reverb carry state from call to
 * call, so they need one call per sample, in order, and a separate object for each independent
 * signal. Echo and reverb output only the delayed signal, without the dry input.
 */
#include "dsp.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Smooths the edge of a wave across one sample either side of it.
double poly_blep(double p, double dt) {
    // With dt 0 neither branch is taken for p in [0, 1), so nothing divides by zero.
    if (p < dt) {
        const double t = p / dt;
        return t + t - t * t - 1.0;
    }
    if (p > 1.0 - dt) {
        const double t = (p - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double snd_adsr_level(const snd_adsr &e, double t, double t_off) {
    auto held = [&e](double u) {
        if (u < 0)
            return 0.0;
        // A zero attack skips this branch, and with it the division.
        if (u < e.a)
            return u / e.a;
        const double since = u - e.a;
        // Four time constants per decay: within 2 % of the sustain at a + d.
        return e.d > 0 ? e.s + (1.0 - e.s) * std::exp(-4.0 * since / e.d) : e.s;
    };
    if (t < t_off)
        return held(t);
    if (e.r <= 0)
        return 0.0;
    const double u = (t - t_off) / e.r;
    if (u >= 1.0)
        return 0.0;
    // Exponential fall bent to reach 0 exactly at u = 1 (about -60 dB shape).
    constexpr double k = 6.9;
    const double shape = (std::exp(-k * u) - std::exp(-k)) / (1.0 - std::exp(-k));
    // Release starts from the level reached at t_off, even mid-attack: with a = 0.1 and t_off =
    // 0.05 it falls from 0.5.
    return held(t_off) * shape;
}

double snd_wave_value(snd_wave w, double p, double dt, double width) {
    switch (w) {
    case SND_SINE:
        return std::sin(2.0 * kPi * p);
    case SND_TRIANGLE:
        return 4.0 * std::fabs(p - 0.5) - 1.0;
    case SND_SAW:
        // The correction pulls both sides of the wrap to 0: at p = 0, -1 - (-1) = 0.
        return 2.0 * p - 1.0 - poly_blep(p, dt);
    case SND_SQUARE: {
        // q is the phase since the falling edge, wrapped into one period so that edge is smoothed
        // like the rising one.
        double q = p - width;
        if (q < 0)
            q += 1.0;
        return (p < width ? 1.0 : -1.0) + poly_blep(p, dt) - poly_blep(q, dt);
    }
    }
    return 0.0;
}

double snd_noise::next() {
    // Zero would stay zero under these shifts; the constructor replaces a zero seed.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return double(state) / 2147483648.0 - 1.0;
}

void snd_svf::tune(double cutoff_hz, double q, int rate) {
    // tan() grows without bound towards half the rate, so the cutoff stops short: 19845 Hz at
    // 44100.
    const double limit = 0.45 * rate;
    const double fc = cutoff_hz < 10.0 ? 10.0 : cutoff_hz > limit ? limit : cutoff_hz;
    g = std::tan(kPi * fc / rate);
    k = 1.0 / q;
}

double snd_svf::process(double x, snd_filter_kind kind) {
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    switch (kind) {
    case SND_FILTER_LP:
        return v2;
    case SND_FILTER_HP:
        return x - k * v1 - v2;
    case SND_FILTER_BP:
        return v1;
    case SND_FILTER_NONE:
        break;
    }
    return x;
}

snd_echo::snd_echo(size_t delay_frames, double fb)
    : left(delay_frames ? delay_frames : 1, 0.0f), right(left.size(), 0.0f), feedback(fb) {}

void snd_echo::process(double in, double &out_l, double &out_r) {
    // Read before write makes the delay the full buffer length. Input enters only the left line
    // and crosses over: at feedback 0.3 a single 1.0 returns left as 1.0, then right as 0.35 * 0.3
    // = 0.105.
    out_l = left[pos];
    out_r = right[pos];
    // One-pole low-pass in the loop: each repeat is darker than the last.
    damp_l += 0.35 * (out_r - damp_l);
    damp_r += 0.35 * (out_l - damp_r);
    left[pos] = float(in + feedback * damp_l);
    right[pos] = float(feedback * damp_r);
    if (++pos == left.size())
        pos = 0;
}

snd_reverb::snd_reverb(int rate, double size, double damp_amount)
    : feedback(0.7 + 0.28 * size), damp(0.4 * damp_amount) {
    static const int comb_len[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int pass_len[4] = {556, 441, 341, 225};
    // Lengths are for 44100 Hz; at 48000 the first left comb gets 1214 samples.
    const double scale = rate / 44100.0;
    for (int c = 0; c < 2; ++c) {
        const int spread = c * 23;
        for (int i = 0; i < 8; ++i)
            combs[c][i].buf.assign(size_t((comb_len[i] + spread) * scale), 0.0f);
        for (int i = 0; i < 4; ++i)
            passes[c][i].buf.assign(size_t((pass_len[i] + spread) * scale), 0.0f);
    }
}

void snd_reverb::process(double in, double &out_l, double &out_r) {
    // Eight combs are summed, and at feedback 0.98 each can build up a steady input 50 times,
    // hence the small gain.
    const double input = in * 0.015;
    double out[2] = {0, 0};
    for (int c = 0; c < 2; ++c) {
        for (comb &cb : combs[c]) {
            const double y = cb.buf[cb.pos];
            cb.store = y * (1.0 - damp) + cb.store * damp;
            cb.buf[cb.pos] = float(input + cb.store * feedback);
            if (++cb.pos == cb.buf.size())
                cb.pos = 0;
            out[c] += y;
        }
        for (allpass &ap : passes[c]) {
            const double b = ap.buf[ap.pos];
            // Store before out[c] is overwritten: the line needs this stage's input, and the next
            // stage takes its output.
            ap.buf[ap.pos] = float(out[c] + b * 0.5);
            out[c] = b - out[c];
            if (++ap.pos == ap.buf.size())
                ap.pos = 0;
        }
    }
    out_l = out[0];
    out_r = out[1];
}
