/*
 * Synthesises each note of a score as a mono voice, mixes the voices and finishes the result as a
 * cue. snd_render_mix adds every voice to four buses: left, right, a reverb send and an echo send.
 * The echo runs before the reverb for each frame because its output also feeds the reverb.
 * snd_render then shapes the edges, levels the mix and, for music, appends silence, in that order.
 */
#include "render.h"

#include <algorithm>
#include <cmath>

#include "dsp.h"
#include "level.h"
#include "notes.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Key tracking is relative to middle C: at 1 the cutoff doubles with each octave, at 0 it stays
// put. The envelope amount is in Hz and is added after tracking, so it does not scale with the
// key.
double cutoff_at(const snd_instrument &in, double key_freq, double t, double t_off) {
    double c = in.cutoff * std::pow(key_freq / 261.6256, in.key_track);
    if (in.filter_env != 0.0)
        c += in.filter_env * snd_adsr_level(in.fenv, t, t_off);
    return c;
}

}  // namespace

std::vector<float> snd_render_voice(const snd_instrument &in, const snd_note &n, double seconds_per_beat,
                                    int rate, uint32_t seed) {
    // The gate shortens the held part only; the release follows it. One beat of 0.5 s at gate 0.5
    // with a 0.25 s release lasts 0.5 s, or 22051 frames at 44100 Hz with the extra one.
    const double t_off = n.beats * seconds_per_beat * in.gate;
    const size_t frames = size_t(std::ceil((t_off + in.env.r) * rate)) + 1;
    std::vector<float> out(frames, 0.0f);
    const double f0 = snd_note_freq(n.key);
    const double amp = n.velocity * std::pow(10.0, in.gain_db / 20.0);
    // Scales the tanh curve so that an input of 1 still comes out as 1, whatever the drive.
    const double drive_norm = in.drive > 0 ? 1.0 / std::tanh(in.drive) : 1.0;

    // Successive notes of an instrument arrive with nearby seeds; the multiplication, wrapping at
    // 32 bits, spreads them apart.
    snd_noise noise(seed * 2654435761u + 1u);
    std::vector<double> phase(in.oscs.size());
    for (double &p : phase)
        p = 0.5 + 0.5 * noise.next();  // free-running oscillators start anywhere
    double mod_phase = 0;
    snd_svf filter;

    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        double semis = 0;
        if (in.pitch_time > 0)
            semis += in.pitch_semis * std::exp(-t / in.pitch_time);
        if (in.vib_depth > 0) {
            const double ramp = std::clamp((t - in.vib_delay) / 0.3, 0.0, 1.0);
            semis += ramp * in.vib_depth / 100.0 * std::sin(2.0 * kPi * in.vib_rate * t);
        }
        const double f = f0 * std::pow(2.0, semis / 12.0);

        double mod = 0;
        if (in.fm_index > 0) {
            const double index = in.fm_decay > 0 ? in.fm_index * std::exp(-t / in.fm_decay) : in.fm_index;
            // The index is in radians while phases count cycles, hence the division by 2 pi.
            mod = index * std::sin(2.0 * kPi * mod_phase) / (2.0 * kPi);
            mod_phase += f * in.fm_ratio / rate;
            mod_phase -= std::floor(mod_phase);
        }

        double x = 0;
        for (size_t o = 0; o < in.oscs.size(); ++o) {
            const snd_osc &osc = in.oscs[o];
            const double dt = f * std::pow(2.0, osc.octave + osc.detune / 1200.0) / rate;
            // Modulation shifts a copy of the phase, so the running phase keeps following the
            // pitch alone.
            double p = phase[o] + mod;
            p -= std::floor(p);
            x += osc.level * snd_wave_value(osc.wave, p, dt, osc.width);
            phase[o] += dt;
            phase[o] -= std::floor(phase[o]);
        }
        if (in.noise > 0)
            x += in.noise * noise.next();

        if (in.filter != SND_FILTER_NONE) {
            // Retuning every eighth sample saves work; sample 0 is included, so the filter is
            // tuned before its first use.
            if (i % 8 == 0)
                filter.tune(cutoff_at(in, f0, t, t_off), in.q, rate);
            x = filter.process(x, in.filter);
        }
        if (in.drive > 0)
            x = std::tanh(in.drive * x) * drive_norm;
        out[i] = float(x * amp * snd_adsr_level(in.env, t, t_off));
    }
    return out;
}

snd_buffer snd_render_mix(const snd_score &s) {
    const double spb = 60.0 / s.tempo;
    const size_t song = size_t(std::llround(snd_score_beats(s) * spb * s.rate));
    const size_t frames = s.music ? song : song + size_t(s.tail * s.rate);
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f), verb(frames, 0.0f), echo(frames, 0.0f);

    const std::vector<snd_note> notes = snd_score_notes(s);
    for (size_t k = 0; k < notes.size(); ++k) {
        const snd_note &n = notes[k];
        const snd_instrument &in = s.instruments[size_t(n.instrument)];
        // The seed depends on the note's place in the sorted list, so inserting an early note
        // changes the oscillator start phases of later ones.
        const std::vector<float> v = snd_render_voice(in, n, spb, s.rate, uint32_t(in.seed) + uint32_t(k));
        const size_t start = size_t(std::llround(n.beat * spb * s.rate));
        const double angle = (in.pan + 1.0) * kPi / 4.0;
        // Equal-power panning scaled so that the centre gives gain 1 on both sides; hard left
        // gives about 1.41 and 0.
        const double gl = std::cos(angle) * std::sqrt(2.0), gr = std::sin(angle) * std::sqrt(2.0);
        // Voices are cut at the end of the buffer. In music, a release that passes the last bar is
        // dropped, not wrapped to the start.
        for (size_t i = 0; i < v.size() && start + i < frames; ++i) {
            left[start + i] += float(v[i] * gl);
            right[start + i] += float(v[i] * gr);
            verb[start + i] += float(v[i] * in.reverb);
            echo[start + i] += float(v[i] * in.echo);
        }
    }

    snd_echo delay(size_t(s.echo_beats * spb * s.rate), s.echo_feedback);
    snd_reverb reverb(s.rate, s.reverb_size, s.reverb_damp);
    snd_buffer b;
    b.rate = s.rate;
    b.channels = s.channels;
    b.samples.resize(frames * size_t(s.channels));
    for (size_t i = 0; i < frames; ++i) {
        double el = 0, er = 0, rl = 0, rr = 0;
        if (s.echo_wet > 0)
            delay.process(echo[i], el, er);
        if (s.reverb_wet > 0)
            reverb.process(verb[i] + 0.5 * (el + er) * s.echo_wet, rl, rr);
        const double l = left[i] + s.echo_wet * el + s.reverb_wet * rl;
        const double r = right[i] + s.echo_wet * er + s.reverb_wet * rr;
        if (s.channels == 2) {
            b.samples[2 * i] = float(l);
            b.samples[2 * i + 1] = float(r);
        } else {
            b.samples[i] = float(0.5 * (l + r));
        }
    }
    return b;
}

size_t snd_music_pad_frames() {
    // An MP3 frame carries 1152 frames of sound, and lame's stream starts
    // 1105 frames early (encoder and decoder delay, trimmed again by a
    // gapless decoder). With seven frames of silence after the loop, frame
    // L - 7 of an L-frame stream begins at most one MP3 frame after the loop
    // ends, so the jump back to the top always falls in silence.
    return 7 * 1152;
}

snd_buffer snd_render(const snd_score &s, size_t &loop_frames, double &gain_db) {
    snd_buffer b = snd_render_mix(s);
    const size_t ms = size_t(s.rate / 1000);
    if (s.music) {
        // `fadeout` is in beats: 4 beats at 120 BPM and 44100 Hz make 88200 frames. The 10 ms
        // minimum still closes the end when it is 0.
        const size_t fade = std::max<size_t>(10 * ms, size_t(s.fadeout * 60.0 / s.tempo * s.rate));
        snd_fade_edges(b, 5 * ms, fade);
    } else {
        // The reverb may still ring when the tail ends: close it with a fade
        // over the last part of the tail rather than a cut.
        snd_trim_tail(b, -54.0);
        // Must follow the trim, since the fade is measured back from the new last frame.
        snd_fade_edges(b, 1 * ms, std::max<size_t>(30 * ms, size_t(0.4 * s.tail * s.rate)));
    }
    gain_db = snd_normalise(b, s.loudness, s.peak);
    // Taken before padding, so the length covers the music alone; levelling above likewise sees no
    // appended silence.
    loop_frames = snd_buffer_frames(b);
    if (s.music)
        b.samples.resize(b.samples.size() + snd_music_pad_frames() * size_t(s.channels), 0.0f);
    return b;
}
