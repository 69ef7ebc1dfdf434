// Level measurement and the finishing steps every cue goes through.
#pragma once

#include <cstddef>

#include "wav.h"

double snd_db(double amplitude);  // 20 log10, floored at -200 dB

double snd_peak(const snd_buffer &b);

// Loudness as gated RMS in dBFS: the RMS of 20 ms blocks (all channels),
// leaving out blocks below -60 dBFS and blocks more than 15 dB under the
// loudest block, so that silence and decaying tails do not pull a short
// effect's figure down. -200 for a silent buffer.
double snd_loudness_db(const snd_buffer &b);

// Largest difference between neighbouring samples of one channel over the
// frames [from, to): a click shows as a step far above the signal's level.
double snd_max_step(const snd_buffer &b, size_t from, size_t to);

// Raised-cosine fades over the first and last frames (counts may be 0).
void snd_fade_edges(snd_buffer &b, size_t in_frames, size_t out_frames);

// Cuts trailing frames quieter than `below_db` under the peak.
void snd_trim_tail(snd_buffer &b, double below_db);

// Scales to the loudness target, then bends the few samples that would pass
// the ceiling with a soft knee, so nothing clips. Returns the gain in dB.
double snd_normalise(snd_buffer &b, double loudness_db, double peak_db);
