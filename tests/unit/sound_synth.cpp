// The synthesiser's pure parts: WAV files, note frequencies, the score
// parser, envelopes and the level measurements that every cue relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "sound/dsp.h"
#include "sound/level.h"
#include "sound/notes.h"
#include "sound/render.h"
#include "sound/score.h"
#include "sound/wav.h"

namespace {

// Reads four bytes, lowest first: 44100 is stored as 0x44 0xac 0 0, and 68 + 172 * 256 gives it
// back. The top byte is widened to unsigned before its shift, since 128 or more shifted by 24
// would run into the sign bit of an int. There is no bounds check, so the tests assert the size
// first.
uint32_t u32_at(const std::vector<uint8_t> &b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint32_t u16_at(const std::vector<uint8_t> &b, size_t at) { return b[at] | (b[at + 1] << 8); }

// The amplitude is the peak, not the loudness. The wave starts at phase zero, and the length is
// cut down to whole samples: half a second at 44100 is 22050.
snd_buffer sine(double freq, double amplitude, double seconds, int rate = 44100) {
    snd_buffer b;
    b.rate = rate;
    b.samples.resize(size_t(seconds * rate));
    for (size_t i = 0; i < b.samples.size(); ++i)
        b.samples[i] = float(amplitude * std::sin(2.0 * M_PI * freq * double(i) / rate));
    return b;
}

}  // namespace

TEST(SoundWav, HeaderFieldsAndLengths) {
    struct Case {
        int rate, channels;
        uint32_t frames;
    };
    // Zero frames is a valid header with a data length of 0. For 12345 stereo frames the data is
    // 12345 * 2 * 2 = 49380 bytes and the length at offset 4 is 49416.
    for (const Case c : {Case{44100, 1, 0}, Case{44100, 2, 12345}, Case{22050, 1, 7}}) {
        const std::vector<uint8_t> h = snd_wav_header(c.rate, c.channels, c.frames);
        const uint32_t data = c.frames * uint32_t(c.channels) * 2;
        ASSERT_EQ(h.size(), 44u);
        EXPECT_EQ(std::memcmp(h.data(), "RIFF", 4), 0);
        // The RIFF length leaves out its own first 8 bytes, so the 44-byte header adds 36 to the
        // data.
        EXPECT_EQ(u32_at(h, 4), 36 + data);
        EXPECT_EQ(std::memcmp(&h[8], "WAVEfmt ", 8), 0);
        EXPECT_EQ(u32_at(h, 16), 16u);
        EXPECT_EQ(u16_at(h, 20), 1u);  // PCM
        EXPECT_EQ(u16_at(h, 22), uint32_t(c.channels));
        EXPECT_EQ(u32_at(h, 24), uint32_t(c.rate));
        // Bytes a second, 176400 for 44100 in stereo; the field after it is the bytes of one frame
        // across the channels, 4 for stereo.
        EXPECT_EQ(u32_at(h, 28), uint32_t(c.rate * c.channels * 2));
        EXPECT_EQ(u16_at(h, 32), uint32_t(c.channels * 2));
        EXPECT_EQ(u16_at(h, 34), 16u);
        EXPECT_EQ(std::memcmp(&h[36], "data", 4), 0);
        EXPECT_EQ(u32_at(h, 40), data);
    }
}

TEST(SoundWav, EncodeRoundsClampsAndDecodesBack) {
    snd_buffer b;
    b.rate = 22050;
    b.channels = 2;
    b.samples = {0.0f, 1.0f, -1.0f, 0.5f, 3.0f, -3.0f};
    const std::vector<uint8_t> bytes = snd_wav_encode(b);
    ASSERT_EQ(bytes.size(), 44u + 12u);
    // Sample i lies at byte 44 + 2 * i, so 46 is the second one. Full scale is 32767 both ways;
    // -32768 comes up only when a value beyond -1.0 is clamped.
    EXPECT_EQ(int16_t(u16_at(bytes, 46)), 32767);
    EXPECT_EQ(int16_t(u16_at(bytes, 48)), -32767);
    EXPECT_EQ(int16_t(u16_at(bytes, 50)), 16384);  // 0.5 rounds up from 16383.5
    EXPECT_EQ(int16_t(u16_at(bytes, 52)), 32767);  // beyond full scale: clamped
    EXPECT_EQ(int16_t(u16_at(bytes, 54)), -32768);

    snd_buffer back;
    std::string error;
    ASSERT_TRUE(snd_wav_decode(bytes, back, error)) << error;
    EXPECT_EQ(back.rate, 22050);
    EXPECT_EQ(back.channels, 2);
    ASSERT_EQ(back.samples.size(), 6u);
    EXPECT_NEAR(back.samples[3], 0.5f, 1e-4);
}

TEST(SoundWav, DecodeRejectsBrokenFiles) {
    snd_buffer b;
    b.samples = {0.1f, 0.2f};
    const std::vector<uint8_t> good = snd_wav_encode(b);
    std::vector<uint8_t> truncated(good.begin(), good.end() - 3);  // data chunk runs past the end
    std::vector<uint8_t> not_pcm = good;
    // Offset 20 is the low byte of the format tag, which is 1 in the files the encoder writes.
    not_pcm[20] = 3;  // IEEE float
    std::vector<uint8_t> not_riff = good;
    not_riff[0] = 'X';
    // The last case stops after 8 bytes, before the "WAVE" mark, so the decoder has to check the
    // length before it reads any further field.
    for (const auto &bytes : {truncated, not_pcm, not_riff, std::vector<uint8_t>(good.begin(), good.begin() + 8)}) {
        snd_buffer out;
        std::string error;
        EXPECT_FALSE(snd_wav_decode(bytes, out, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(SoundNotes, NamesToKeysAndEqualTemperament) {
    struct Case {
        const char *name;
        int key;
    };
    // A key is 12 * (octave + 1) plus the semitone above C, so C4 is 60 and G9 is 127. The octave
    // belongs to the letter before the accidental moves it: B#3 is 59 + 1 = 60 and Cb4 is 60 - 1 =
    // 59.
    for (const Case c : {Case{"A4", 69}, Case{"C4", 60}, Case{"C#4", 61}, Case{"Db4", 61}, Case{"B#3", 60},
                         Case{"Cb4", 59}, Case{"C-1", 0}, Case{"G9", 127}, Case{"a2", 45}, Case{"Bb1", 34}})
        EXPECT_EQ(snd_note_parse(c.name), c.key) << c.name;
    // C10 and G#9 are well formed but come to 132 and 128, past the last key, 127; Cb-1 falls
    // below key 0.
    for (const char *bad : {"", "H4", "C", "C10", "Cb-1", "G#9", "A4x", "#4", "C--1", "x"})
        EXPECT_EQ(snd_note_parse(bad), -1) << bad;

    EXPECT_DOUBLE_EQ(snd_note_freq(69), 440.0);
    EXPECT_NEAR(snd_note_freq(60), 261.6256, 1e-4);
    // Key 21 is 48 semitones, four octaves, below A4: 440 / 16 = 27.5.
    EXPECT_NEAR(snd_note_freq(21), 27.5, 1e-9);
    for (int key = 1; key < 128; ++key)
        EXPECT_NEAR(snd_note_freq(key) / snd_note_freq(key - 1), std::pow(2.0, 1.0 / 12.0), 1e-12);
}

TEST(SoundScore, ParsesTracksHoldsChordsAndLayers) {
    const char *text =
        "effect\n"
        "tempo 120  # beats a minute\n"
        "instrument lead\n  osc saw detune=5\n  note E2\nend\n"
        "pattern a 2\n"
        "  lead 1/4 : C4 - E4+G4@0.5 . | x X o - |\n"
        "end\n"
        "pattern b 1\n  lead 1/1 : C#5 |\nend\n"
        "play a b+a*2\n";
    snd_score s;
    std::string error;
    ASSERT_TRUE(snd_score_parse(text, "t.snd", s, error)) << error;
    ASSERT_EQ(s.patterns.size(), 2u);
    const std::vector<snd_note> &n = s.patterns[0].notes;
    // Six notes: C4, the chord's E4 and G4, then x, X and o. A hold lengthens the note before it
    // and a rest adds none.
    ASSERT_EQ(n.size(), 6u);
    EXPECT_EQ(n[0].key, 60);
    EXPECT_DOUBLE_EQ(n[0].beats, 2.0);  // held for one more step
    EXPECT_EQ(n[1].key, 64);
    EXPECT_EQ(n[2].key, 67);
    // Steps of 1/4 are one beat long; C4 and its hold fill beats 0 and 1, so the chord starts on
    // beat 2.
    EXPECT_DOUBLE_EQ(n[2].beat, 2.0);
    EXPECT_DOUBLE_EQ(n[2].velocity, 0.5);
    EXPECT_EQ(n[3].key, 40);            // x plays the instrument's own note
    EXPECT_GT(n[4].velocity, n[3].velocity);
    EXPECT_LT(n[5].velocity, n[3].velocity);
    EXPECT_DOUBLE_EQ(n[5].beats, 2.0);

    // "b+a" is two bars with b repeated under a; "*2" plays the section twice.
    ASSERT_EQ(s.order.size(), 3u);
    EXPECT_DOUBLE_EQ(snd_score_beats(s), 8.0 * 3);
    const std::vector<snd_note> all = snd_score_notes(s);
    // The first play of a gives 6 notes. Each of the two layered sections gives 6 from a and 2
    // from b, whose single bar is played twice: 22 in all.
    EXPECT_EQ(all.size(), 6u + 2 * (6u + 2u));
    int c_sharp = 0;
    for (const snd_note &x : all)
        c_sharp += x.key == 73;
    // Key 73 is C#5, found only in b: two bars in each of two sections.
    EXPECT_EQ(c_sharp, 4);
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_LE(all[i - 1].beat, all[i].beat);
}

TEST(SoundScore, ErrorsNameTheFileAndLine) {
    const std::string head = "effect\ninstrument p\n  osc sine\nend\n";  // lines 1-4
    struct Case {
        std::string body;
        int line;
        const char *says;
    };
    const Case cases[] = {
        {"bogus 1\n", 5, "unknown word 'bogus'"},
        {"tempo fast\n", 5, "needs a number"},
        {"tempo 1000\n", 5, "outside"},
        {"pattern a\n  p 1/4 : C4 H4 . .\nend\n", 6, "bad note 'H4'"},
        {"pattern a\n  p 1/4 : C4 . .\nend\n", 7, "lasts 3 beats, the pattern 4"},
        {"pattern a 2\n  p 1/4 : C4 . . | . . . . . |\nend\n", 6, "falls inside a bar"},
        {"pattern a\n  q 1/4 : C4 . . .\nend\n", 6, "no instrument 'q'"},
        {"pattern a\n  p 1/4 C4 . . .\nend\n", 6, "INSTRUMENT STEP : notes"},
        {"pattern a\n  p 3/0 : C4\nend\n", 6, "step '3/0'"},
        {"play nowhere\n", 5, "no pattern 'nowhere'"},
        {"pattern a 2\n  p 1/1 : C4 C4\nend\npattern b 3\n  p 1/1 : C4 C4 C4\nend\nplay a+b\n", 11,
         "does not fill 3 bars evenly"},
        {"instrument q\n  env a=1 z=2\nend\n", 6, "no setting 'z'"},
        {"instrument q\n  osc buzz\nend\n", 6, "unknown wave 'buzz'"},
        {"instrument q\nend\n", 6, "no oscillator"},
        {"instrument p\n", 5, "defined twice"},
        {"pattern a\n  p 1/1 : C4\n", 6, "pattern 'a' has no 'end'"},
        {"end\n", 5, "'end' outside"},
        {"", 4, "nothing to play"},
    };
    for (const Case &c : cases) {
        snd_score s;
        std::string error;
        EXPECT_FALSE(snd_score_parse(head + c.body, "music/x.snd", s, error)) << c.body;
        const std::string where = "music/x.snd:" + std::to_string(c.line) + ": ";
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(error.rfind(where, 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(SoundEnvelope, StartsAtZeroIsContinuousAndEndsAtZero) {
    // Attack, decay and release are in seconds, with the sustain level third. The calls below pass
    // the time asked about, then the time the note is let go.
    const snd_adsr e{0.01, 0.2, 0.5, 0.3};
    EXPECT_DOUBLE_EQ(snd_adsr_level(e, 0.0, 1.0), 0.0);
    EXPECT_NEAR(snd_adsr_level(e, 0.01, 1.0), 1.0, 1e-9);
    EXPECT_NEAR(snd_adsr_level(e, 0.9, 1.0), 0.5, 0.01);
    // No step at the release, including a release during the attack.
    for (double off : {1.0, 0.005}) {
        // Letting go at 0.005 is half way through the attack, so the release has to start from the
        // level reached there, not from full level.
        EXPECT_NEAR(snd_adsr_level(e, off - 1e-6, off), snd_adsr_level(e, off + 1e-6, off), 1e-3);
        EXPECT_DOUBLE_EQ(snd_adsr_level(e, off + 0.3, off), 0.0);
        // A straight fall from 0.5 would still be near 0.0017 one millisecond before the end, so
        // the release has to flatten out towards zero.
        EXPECT_LT(snd_adsr_level(e, off + 0.299, off), 1e-4);
    }
}

TEST(SoundDsp, FiltersPassTheirBandAndStopTheRest) {
    struct Case {
        snd_filter_kind kind;
        double cutoff, freq;
        bool passes;
    };
    const Case cases[] = {
        {SND_FILTER_LP, 500, 100, true},   {SND_FILTER_LP, 500, 5000, false},
        {SND_FILTER_HP, 2000, 8000, true}, {SND_FILTER_HP, 2000, 200, false},
        {SND_FILTER_BP, 1000, 1000, true}, {SND_FILTER_BP, 1000, 10000, false},
        {SND_FILTER_BP, 1000, 100, false},
    };
    for (const Case &c : cases) {
        // The filter keeps state from sample to sample, so each case gets a new one and feeds it
        // the samples in order.
        snd_svf f;
        f.tune(c.cutoff, 0.707, 44100);
        const snd_buffer in = sine(c.freq, 0.5, 0.5);
        snd_buffer out = in;
        for (float &x : out.samples)
            x = float(f.process(x, c.kind));
        out.samples.erase(out.samples.begin(), out.samples.begin() + 4410);  // settle first
        const double change = snd_loudness_db(out) - snd_loudness_db(in);
        // Up to 3.5 dB lost still counts as passed, and more than 14 dB lost as stopped; a change
        // between the two fails either way.
        if (c.passes)
            EXPECT_GT(change, -3.5) << c.kind << " " << c.freq;
        else
            EXPECT_LT(change, -14.0) << c.kind << " " << c.freq;
    }
}

TEST(SoundDsp, EchoRepeatsOnTimeAndEffectsDieAway) {
    snd_echo echo(100, 0.5);
    snd_reverb reverb(44100, 1.0, 0.0);  // the longest, brightest room
    double l = 0, r = 0, echo_tail = 0, reverb_tail = 0;
    for (int i = 0; i < 44100 * 20; ++i) {
        // One full sample and then silence, so whatever comes out later is the effect's own tail.
        const double in = i == 0 ? 1.0 : 0.0;
        echo.process(in, l, r);
        if (i == 100) {
            EXPECT_NEAR(l, 1.0, 1e-6);  // the first repeat, on the left, one delay later
        }
        // The largest value over the whole last second is kept, because a single quiet sample
        // between two repeats would prove nothing. Both effects write to l and r, so the echo's
        // are read before the reverb runs.
        if (i >= 44100 * 19)
            echo_tail = std::max(echo_tail, std::fabs(l) + std::fabs(r));
        reverb.process(in, l, r);
        if (i >= 44100 * 19)
            reverb_tail = std::max(reverb_tail, std::fabs(l) + std::fabs(r));
    }
    EXPECT_LT(echo_tail, 1e-6);
    EXPECT_LT(reverb_tail, 1e-4);
}

TEST(SoundVoice, SineNoteSoundsAtItsFrequency) {
    snd_instrument in;
    in.oscs.push_back(snd_osc{});
    // With sustain at 1.0 the decay changes nothing, and the level stays even over the stretch
    // that is counted.
    in.env = {0.01, 0.1, 1.0, 0.01};
    for (int key : {57, 69, 81}) {
        const std::vector<float> v = snd_render_voice(in, snd_note{0, 2.0, 0, key, 1.0}, 0.5, 44100, 1);
        int crossings = 0;
        // Counting starts 0.1 seconds in, past the attack. Key 69 makes 220 periods in half a
        // second, so 440 sign changes, the same number as its frequency.
        for (size_t i = 4410; i < 4410 + 44100 / 2; ++i)
            crossings += (v[i - 1] < 0) != (v[i] < 0);
        EXPECT_NEAR(crossings, snd_note_freq(key), 2.0) << key;  // two per period, half a second
    }
}

TEST(SoundLevel, LoudnessPeakAndGating) {
    const snd_buffer tone = sine(440, 0.5, 1.0);
    // A sine's effective level is its peak divided by the square root of 2: 0.354 for 0.5, about
    // -9 dB.
    EXPECT_NEAR(snd_loudness_db(tone), snd_db(0.5 / std::sqrt(2.0)), 0.05);
    EXPECT_NEAR(snd_db(snd_peak(tone)), snd_db(0.5), 0.01);

    snd_buffer with_silence = tone;  // silence after the sound does not lower the figure
    // Four seconds of silence follow one of tone. A plain average over all five would read 7 dB
    // lower.
    with_silence.samples.resize(tone.samples.size() * 5, 0.0f);
    EXPECT_NEAR(snd_loudness_db(with_silence), snd_loudness_db(tone), 0.05);
    // An empty buffer gives a fixed floor instead of the logarithm of zero.
    EXPECT_EQ(snd_loudness_db(snd_buffer{}), -200.0);
}

TEST(SoundLevel, NormaliseReachesTargetWithoutClipping) {
    // This tone measures about -29 dB, so reaching -12 takes a gain near 7, which would carry the
    // 0.9 spike to about 6.4. Turning everything down to fit the spike would miss the target, so
    // the peak has to be held back without lowering the rest.
    snd_buffer b = sine(220, 0.05, 1.0);
    b.samples[1000] = 0.9f;  // a spike that the loudness gain pushes past full scale
    snd_normalise(b, -12.0, -1.0);
    EXPECT_NEAR(snd_loudness_db(b), -12.0, 0.3);
    EXPECT_LT(snd_peak(b), std::pow(10.0, -1.0 / 20.0));
}

TEST(SoundLevel, FadedEdgesStartAndEndAtZeroWithoutSteps) {
    snd_buffer b = sine(1000, 0.8, 0.5);
    for (float &s : b.samples)
        s += 0.3f;  // an offset that would click without the fades
    snd_fade_edges(b, 441, 441);
    EXPECT_EQ(b.samples.front(), 0.0f);
    EXPECT_NEAR(b.samples.back(), 0.0f, 1e-4);
    // The wave's own steepest step is about 0.8 * 2 * pi * 1000 / 44100 = 0.114, so 0.2 leaves
    // room for it but not for a jump.
    EXPECT_LT(snd_max_step(b, 0, 441), 0.2);

    // -40 dB is an amplitude of 0.01. The fade leaves samples below that at the end, so the result
    // must be shorter than the original 22050 frames.
    snd_trim_tail(b, -40.0);
    EXPECT_LT(snd_buffer_frames(b), 22050u);
}
