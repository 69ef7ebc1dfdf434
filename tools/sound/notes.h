// Note names and equal-tempered frequencies (A4 = MIDI key 69 = 440 Hz).
#pragma once

#include <string>

// "C4" is key 60, "A4" key 69; '#' raises and 'b' lowers a semitone;
// octaves -1 to 9. Returns -1 for anything else or a key outside 0..127.
int snd_note_parse(const std::string &name);

// Frequency in Hz of a key, fractional keys allowed (pitch bends).
double snd_note_freq(double key);
