// Turns a score into sound.
#pragma once

#include <vector>

#include "score.h"
#include "wav.h"

// One note of one instrument, mono, from its start to the end of its release.
std::vector<float> snd_render_voice(const snd_instrument &in, const snd_note &n, double seconds_per_beat,
                                    int rate, uint32_t seed);

// The whole score mixed (dry, echo and reverb), not yet levelled. Music
// lasts exactly its bars; an effect runs on for the score's tail.
snd_buffer snd_render_mix(const snd_score &s);

// The finished cue: mixed, edges faded, trimmed (effects) and levelled.
// `loop_frames` receives the length of the music before any padding and
// `gain_db` the gain that levelling applied to the mix.
snd_buffer snd_render(const snd_score &s, size_t &loop_frames, double &gain_db);

// Silence appended after a music loop so that the MP3 frame where the
// player jumps back to the top (seven frames before the end of the stream)
// falls inside the silence at the loop's end.
size_t snd_music_pad_frames();
