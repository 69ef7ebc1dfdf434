// Signal pieces of the synthesiser: envelopes, oscillators, filter, echo and
// reverb. Each processor keeps its own state; nothing here is global.
#pragma once

#include <cstdint>
#include <vector>

#include "score.h"

// Envelope level at time t (seconds from note on) for a note released at
// t_off. Attack is linear from 0, decay approaches the sustain level, and
// the release falls to exactly 0 at t_off + r, so a voice never ends on a step.
double snd_adsr_level(const snd_adsr &e, double t, double t_off);

// One period of the wave at phase p in [0, 1), band-limited by PolyBLEP for
// the waves with edges; dt is the phase step per sample.
double snd_wave_value(snd_wave w, double p, double dt, double width);

// Deterministic white noise in -1..1.
struct snd_noise {
    uint32_t state;
    explicit snd_noise(uint32_t seed) : state(seed ? seed : 1u) {}
    double next();
};

// Zero-delay-feedback state-variable filter.
struct snd_svf {
    double g = 0, k = 1.414, ic1 = 0, ic2 = 0;
    void tune(double cutoff_hz, double q, int rate);
    double process(double x, snd_filter_kind kind);
};

// Stereo ping-pong echo with a damped feedback path.
struct snd_echo {
    std::vector<float> left, right;
    size_t pos = 0;
    double feedback = 0.3, damp_l = 0, damp_r = 0;
    snd_echo(size_t delay_frames, double feedback);
    void process(double in, double &out_l, double &out_r);
};

// A small Schroeder-Moorer reverb: eight damped combs and four all-passes
// per channel, the right channel's lines a little longer for width.
struct snd_reverb {
    struct comb {
        std::vector<float> buf;
        size_t pos = 0;
        double store = 0;
    };
    struct allpass {
        std::vector<float> buf;
        size_t pos = 0;
    };
    comb combs[2][8];
    allpass passes[2][4];
    double feedback, damp;
    snd_reverb(int rate, double size, double damp);
    void process(double in, double &out_l, double &out_r);
};
