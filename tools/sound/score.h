// Scores: the editable text sources of every tune and effect, and their parser.
//
// A score is a list of instruments, a list of patterns (bars of note tracks,
// one track per line) and a play order. Times are in beats; one bar holds
// `meter` beats. The format is documented in content/sound/README.md.
#pragma once

#include <string>
#include <vector>

enum snd_wave { SND_SINE, SND_TRIANGLE, SND_SAW, SND_SQUARE };
enum snd_filter_kind { SND_FILTER_NONE, SND_FILTER_LP, SND_FILTER_HP, SND_FILTER_BP };

struct snd_osc {
    snd_wave wave = SND_SINE;
    double detune = 0.0;  // cents
    double octave = 0.0;  // octaves up (negative: down)
    double level = 1.0;
    double width = 0.5;   // duty cycle of the square
};

// Attack, decay and release in seconds; sustain is a level 0..1.
struct snd_adsr {
    double a = 0.002, d = 0.1, s = 1.0, r = 0.05;
};

struct snd_instrument {
    std::string name;
    std::vector<snd_osc> oscs;
    double noise = 0.0;           // level of white noise beside the oscillators
    snd_adsr env;
    snd_filter_kind filter = SND_FILTER_NONE;
    double cutoff = 20000.0;      // Hz
    double q = 0.707;
    double filter_env = 0.0;      // Hz added at the peak of the filter envelope
    double key_track = 0.0;       // 1: cutoff follows the note's pitch fully
    snd_adsr fenv{0.002, 0.2, 0.0, 0.1};
    double fm_ratio = 0.0;        // sine modulator at ratio x note frequency
    double fm_index = 0.0;        // peak modulation index, radians
    double fm_decay = 0.0;        // seconds for the index to fall by e; 0 holds it
    double pitch_semis = 0.0;     // start this far above the note ...
    double pitch_time = 0.0;      // ... and fall by e every pitch_time seconds
    double vib_rate = 0.0, vib_depth = 0.0, vib_delay = 0.0;  // Hz, cents, s
    double drive = 0.0;           // tanh saturation amount; 0 is clean
    double gain_db = 0.0;
    double pan = 0.0;             // -1 left .. 1 right
    double reverb = 0.0;          // send levels
    double echo = 0.0;
    double gate = 1.0;            // fraction of the written length before release
    int base_key = 60;            // the key that x, X and o play
    int seed = 1;                 // noise and phase seed, so builds repeat
};

struct snd_note {
    double beat = 0.0;    // start, from the pattern's (or song's) beginning
    double beats = 0.0;   // written length
    int instrument = 0;
    int key = 60;
    double velocity = 0.8;
};

struct snd_pattern {
    std::string name;
    int bars = 1;
    std::vector<snd_note> notes;
};

struct snd_score {
    std::string file;
    bool music = false;          // music: exact whole bars, faded end, stereo
    int rate = 44100;
    int channels = 1;
    double tempo = 120.0;        // beats per minute
    int meter = 4;               // beats per bar
    int transpose = 0;           // semitones
    double loudness = -18.0;     // target gated RMS, dBFS
    double peak = -1.0;          // ceiling, dBFS
    double tail = 1.0;           // effects: seconds rendered after the last bar
    double fadeout = 0.0;        // music: beats faded at the end of the loop
    double reverb_size = 0.5, reverb_damp = 0.5, reverb_wet = 0.0;
    double echo_beats = 0.75, echo_feedback = 0.3, echo_wet = 0.0;
    std::vector<snd_instrument> instruments;
    std::vector<snd_pattern> patterns;
    // Play order: each section is one or more patterns sounding together;
    // a shorter pattern repeats to fill the section's longest.
    std::vector<std::vector<int>> order;
};

// Parse `text`; `file` names the source in messages, which read
// "FILE:LINE: what is wrong".
bool snd_score_parse(const std::string &text, const std::string &file, snd_score &out,
                     std::string &error);
bool snd_score_load(const std::string &path, snd_score &out, std::string &error);

double snd_score_section_bars(const snd_score &s, const std::vector<int> &section);
double snd_score_beats(const snd_score &s);          // length of the play order
std::vector<snd_note> snd_score_notes(const snd_score &s);  // play order flattened, by start
