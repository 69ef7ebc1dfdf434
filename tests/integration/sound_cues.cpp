// The sound builder as a process, and every cue it built into data/:
// present under its exact name, decodable, in range, never clipping and
// free of clicks at its ends and at the music's loop point.
#include <gtest/gtest.h>
#include <mpg123.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "sound/level.h"
#include "sound/wav.h"

namespace {

const std::string kSynth = std::string(KESTRIX_BINARY_DIR) + "/kestrix-synth";
const std::string kData = std::string(KESTRIX_BUILT_DATA_DIR);

struct run_result {
    int status = -1;
    std::string output;  // standard output and error together
};

run_result run(const std::string &args) {
    run_result r;
    FILE *p = popen((kSynth + " " + args + " 2>&1").c_str(), "r");
    if (!p)
        return r;
    char chunk[512];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, p)) > 0)
        r.output.append(chunk, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string scratch_path(const char *name) {
    return testing::TempDir() + "/" + std::to_string(getpid()) + "-" + name;
}

// The whole stream decoded as a gapless player does, with the sample
// offset at which MP3 frame `frames - 7` starts: where the game jumps back.
struct decoded_mp3 {
    snd_buffer sound;
    long frames = 0;
    size_t jump = 0;
};

bool decode_mp3(const std::string &path, decoded_mp3 &out) {
    mpg123_init();
    int err = 0;
    mpg123_handle *h = mpg123_new(nullptr, &err);
    if (!h)
        return false;
    mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    mpg123_format_none(h);
    mpg123_format(h, 44100, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    bool ok = mpg123_open(h, path.c_str()) == MPG123_OK && mpg123_scan(h) == MPG123_OK;
    long rate = 0;
    int channels = 0, encoding = 0;
    ok = ok && mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK;
    if (ok) {
        out.sound.rate = int(rate);
        out.sound.channels = channels;
        out.frames = long(mpg123_framelength(h));
        float buf[8192];
        size_t got = 0;
        int rc;
        while ((rc = mpg123_read(h, buf, sizeof buf, &got)) == MPG123_OK || got > 0) {
            out.sound.samples.insert(out.sound.samples.end(), buf, buf + got / sizeof(float));
            if (rc != MPG123_OK)
                break;
        }
        ok = mpg123_seek_frame(h, out.frames - 7, SEEK_SET) >= 0;
        out.jump = size_t(mpg123_tell(h));
    }
    mpg123_close(h);
    mpg123_delete(h);
    return ok;
}

// Peak over frames [from, to) of all channels.
double peak_between(const snd_buffer &b, size_t from, size_t to) {
    double peak = 0;
    to = std::min(to, snd_buffer_frames(b));
    for (size_t i = from * b.channels; i < to * b.channels; ++i)
        peak = std::max(peak, double(std::fabs(b.samples[i])));
    return peak;
}

double seconds(const snd_buffer &b) { return double(snd_buffer_frames(b)) / b.rate; }

}  // namespace

TEST(SoundTool, RendersAScoreAndReportsItsFigures) {
    const std::string out = scratch_path("good.wav");
    const run_result r = run("render " + std::string(KESTRIX_FIXTURES) + "/sound/good.snd " + out);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("loudness -20.0 dBFS"), std::string::npos) << r.output;

    snd_buffer b;
    std::string error;
    ASSERT_TRUE(snd_wav_read(out, b, error)) << error;
    EXPECT_EQ(b.channels, 1);
    EXPECT_EQ(b.rate, 44100);
    EXPECT_GT(seconds(b), 0.25);
    EXPECT_LT(seconds(b), 0.6);
    EXPECT_NEAR(snd_loudness_db(b), -20.0, 0.2);

    const run_result m = run("measure " + out);
    EXPECT_EQ(m.status, 0);
    EXPECT_NE(m.output.find("loudness -20.0 dBFS"), std::string::npos) << m.output;

    // Noise and oscillator phases are seeded: a second render is identical.
    const std::string again = scratch_path("again.wav");
    ASSERT_EQ(run("render " + std::string(KESTRIX_FIXTURES) + "/sound/good.snd " + again).status, 0);
    snd_buffer b2;
    ASSERT_TRUE(snd_wav_read(again, b2, error)) << error;
    EXPECT_EQ(b2.samples, b.samples);
    std::remove(out.c_str());
    std::remove(again.c_str());
}

TEST(SoundTool, RejectsBadScoresAndCommandLines) {
    const std::string bad = std::string(KESTRIX_FIXTURES) + "/sound/bad.snd";
    const std::string out = scratch_path("bad.wav");
    const run_result r = run("render " + bad + " " + out);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(bad + ":6: bad note 'Z9'"), std::string::npos) << r.output;
    EXPECT_NE(access(out.c_str(), F_OK), 0) << "no file is written for a bad score";

    EXPECT_EQ(run("render " + std::string(KESTRIX_FIXTURES) + "/sound/missing.snd " + out).status, 1);
    EXPECT_EQ(run("measure " + bad).status, 1);  // not a WAV file
    EXPECT_EQ(run("").status, 2);
    EXPECT_EQ(run("render only-one-argument").status, 2);
}

TEST(SoundCues, EffectsAreCleanLevelledAndFitTheirMoment) {
    struct Cue {
        const char *name;
        double min_s, max_s;
    };
    const Cue cues[] = {
        {"larkspindle", 2.5, 4.5}, {"select", 0.2, 0.8}, {"pick", 0.04, 0.25},  {"level_end", 2.0, 5.0},
        {"hiscore", 2.0, 5.0},     {"gameover", 2.0, 5.5}, {"explode", 0.2, 0.7}, {"rotate", 1.3, 1.8},
    };
    for (const Cue &c : cues) {
        SCOPED_TRACE(c.name);
        snd_buffer b;
        std::string error;
        ASSERT_TRUE(snd_wav_read(kData + "/sfx/" + c.name + ".WAV", b, error)) << error;
        EXPECT_EQ(b.rate, 44100);
        EXPECT_EQ(b.channels, 1);
        EXPECT_GE(seconds(b), c.min_s);
        EXPECT_LE(seconds(b), c.max_s);
        EXPECT_LT(snd_db(snd_peak(b)), -0.5) << "clipping";
        EXPECT_GT(snd_loudness_db(b), -22.0);
        EXPECT_LT(snd_loudness_db(b), -15.0);
        // No click where the voice starts or stops: it rises from zero over
        // more than a few samples and fades out smoothly.
        const size_t frames = snd_buffer_frames(b);
        EXPECT_LT(std::fabs(b.samples.front()), 0.01);
        EXPECT_LT(peak_between(b, 0, 4), 0.1);
        EXPECT_LT(std::fabs(b.samples.back()), 0.001);
        EXPECT_LT(snd_max_step(b, frames - 441, frames), 0.01);
    }
}

TEST(SoundCues, MusicLoopsCleanlyAndIsLevelled) {
    struct Cue {
        const char *name;
        double min_s, max_s;
    };
    for (const Cue c : {Cue{"menu", 30, 60}, Cue{"level_play", 60, 90}, Cue{"ending", 40, 60}}) {
        SCOPED_TRACE(c.name);
        const std::string path = kData + "/music/" + c.name + ".MP3";
        // A bare stream: the first bytes are a frame header, not a tag that a
        // simple player would have to skip.
        FILE *f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        unsigned char head[2] = {0, 0};
        EXPECT_EQ(std::fread(head, 1, 2, f), 2u);
        std::fclose(f);
        EXPECT_EQ(head[0], 0xff);
        EXPECT_EQ(head[1] & 0xe0, 0xe0);

        decoded_mp3 m;
        ASSERT_TRUE(decode_mp3(path, m));
        const snd_buffer &b = m.sound;
        const size_t frames = snd_buffer_frames(b);
        EXPECT_EQ(b.channels, 2);
        EXPECT_GE(seconds(b), c.min_s);
        EXPECT_LE(seconds(b), c.max_s);
        EXPECT_LT(snd_db(snd_peak(b)), -0.3) << "clipping";
        EXPECT_GT(snd_loudness_db(b), -20.0);
        EXPECT_LT(snd_loudness_db(b), -16.0);

        // The jump back to the top seven MP3 frames before the end lands in
        // the silence after the loop, and so does any later jump.
        ASSERT_GT(m.jump, frames / 2);
        ASSERT_LT(m.jump, frames);
        EXPECT_LT(snd_db(peak_between(b, m.jump, frames)), -70.0);
        EXPECT_LT(snd_db(peak_between(b, m.jump - 441, m.jump)), -50.0);
        // The top rises from silence rather than jumping in ...
        EXPECT_LT(snd_db(peak_between(b, 0, 1)), -40.0);
        EXPECT_LT(snd_db(peak_between(b, 0, 22)), -20.0);
        // ... and the pause heard at the seam stays short: the music sounds
        // until shortly before the jump and starts right after the top.
        size_t last = m.jump;
        while (last > 0 && peak_between(b, last - 1, last) < 0.001)
            --last;
        size_t first = 0;
        while (first < frames && peak_between(b, first, first + 1) < 0.001)
            ++first;
        EXPECT_LT(double(m.jump - last + first) / b.rate, 0.25);
    }
}
