// The MP3 stream layer at its edges, playing for real into the ALSA file
// device: end of stream, looping, stop then play, rewind while stopped.
#include "audio/mp3_stream.h"
#include <gtest/gtest.h>

#include "audio_support.h"

using namespace audio_test;
namespace af = audio_fixtures;

namespace {

constexpr size_t WINDOW = 441;  // 10 ms
constexpr double AUDIBLE = 500.0;

struct Mp3Stream : ::testing::Test {
    std::vector<uint8_t> image;
    ALMP3_MP3 *mp3 = nullptr;

    void open(double seconds)
    {
        ASSERT_TRUE(start_sound());
        image = af::read_file(af::make_mp3("tone440_" + std::to_string(seconds) + ".mp3", 440, seconds));
        ASSERT_FALSE(image.empty());
        mp3 = almp3_create_mp3(image.data(), static_cast<int>(image.size()));
        ASSERT_NE(mp3, nullptr);
    }
    void TearDown() override { almp3_destroy_mp3(mp3); }

    // Polls once per tick until the stream reports something other than
    // "playing", or the tick budget runs out.
    int poll_until_done(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            wait_frames(TICK_FRAMES);
            int r = almp3_poll_mp3(mp3);
            if (r != ALMP3_OK)
                return r;
        }
        return ALMP3_OK;
    }
};

// Windows of 10 ms from 'from' on whose level is audible.
size_t audible_windows(const std::vector<double> &s, size_t from, size_t to)
{
    size_t n = 0;
    for (size_t at = from; at + WINDOW <= to && at + WINDOW <= s.size(); at += WINDOW)
        n += rms(s, at, WINDOW) > AUDIBLE;
    return n;
}

}  // namespace

TEST_F(Mp3Stream, PlaysWholeToneThenReportsFinishedOnce)
{
    open(0.5);
    const int length = almp3_get_length_frames_mp3(mp3);
    EXPECT_NEAR(length, 0.5 * 44100 / 1152, 3);
    EXPECT_EQ(almp3_poll_mp3(mp3), ALMP3_POLL_NOTPLAYING);

    long start = frames_out();
    ASSERT_EQ(almp3_play_ex_mp3(mp3, 32768, 255, 127, 1000, 0), ALMP3_OK);
    EXPECT_EQ(poll_until_done(300), ALMP3_POLL_PLAYJUSTFINISHED);
    long finished = frames_out();
    EXPECT_EQ(almp3_poll_mp3(mp3), ALMP3_POLL_NOTPLAYING);
    EXPECT_EQ(almp3_get_pos_frames_mp3(mp3), length);

    // Finished only once all of the half second had sounded (the file lags
    // the mixer by up to one device buffer).
    EXPECT_GE(finished - start, 22050 - 4096);
    wait_frames(4410);
    auto out = left_channel(start);
    size_t heard = audible_windows(out, 0, out.size());
    EXPECT_GE(heard, 48u) << heard;
    EXPECT_LE(heard, 52u) << heard;
}

TEST_F(Mp3Stream, LoopRunsOnFromTheFirstFrameWithoutAGap)
{
    open(0.5);
    long start = frames_out();
    ASSERT_EQ(almp3_play_ex_mp3(mp3, 64738, 255, 127, 1000, 1), ALMP3_OK);
    int last = 0;
    bool wrapped = false;
    for (int i = 0; i < 120; ++i) {  // two seconds: four passes
        wait_frames(TICK_FRAMES);
        ASSERT_EQ(almp3_poll_mp3(mp3), ALMP3_OK);
        int pos = almp3_get_pos_frames_mp3(mp3);
        wrapped = wrapped || pos < last;
        last = pos;
    }
    EXPECT_TRUE(wrapped);
    auto out = left_channel(start);
    // From the first 50 ms on, every 10 ms window sounds.
    size_t from = 5 * WINDOW, to = out.size() - out.size() % WINDOW;
    EXPECT_EQ(audible_windows(out, from, to), (to - from) / WINDOW);
}

TEST_F(Mp3Stream, StopKeepsThePositionAndPlayGoesOnFromIt)
{
    open(2.0);
    ASSERT_EQ(almp3_play_ex_mp3(mp3, 32768, 255, 127, 1000, 0), ALMP3_OK);
    ASSERT_EQ(poll_until_done(30), ALMP3_OK);
    almp3_stop_mp3(mp3);
    const int kept = almp3_get_pos_frames_mp3(mp3);
    EXPECT_GT(kept, 10);
    EXPECT_EQ(almp3_poll_mp3(mp3), ALMP3_POLL_NOTPLAYING);

    // Stopped: the output falls silent (after what was already mixed).
    wait_frames(8820);
    long quiet = frames_out();
    wait_frames(8820);
    auto out = left_channel(quiet);
    EXPECT_EQ(audible_windows(out, 0, out.size()), 0u);
    EXPECT_EQ(almp3_get_pos_frames_mp3(mp3), kept);

    ASSERT_EQ(almp3_play_ex_mp3(mp3, 32768, 255, 127, 1000, 0), ALMP3_OK);
    EXPECT_GT(almp3_get_pos_frames_mp3(mp3), kept);
    EXPECT_EQ(poll_until_done(200), ALMP3_POLL_PLAYJUSTFINISHED);
}

TEST_F(Mp3Stream, RewindWhileStoppedStartsAgainFromTheFirstFrame)
{
    open(2.0);
    ASSERT_EQ(almp3_play_ex_mp3(mp3, 32768, 255, 127, 1000, 0), ALMP3_OK);
    ASSERT_EQ(poll_until_done(40), ALMP3_OK);
    almp3_stop_mp3(mp3);
    const int before = almp3_get_pos_frames_mp3(mp3);
    almp3_rewind_mp3(mp3);
    EXPECT_EQ(almp3_get_pos_frames_mp3(mp3), 0);

    // Played from the start it lasts the whole two seconds again.
    ASSERT_EQ(almp3_play_ex_mp3(mp3, 32768, 255, 127, 1000, 0), ALMP3_OK);
    EXPECT_LT(almp3_get_pos_frames_mp3(mp3), before);
    int ticks = 0;
    while (almp3_poll_mp3(mp3) == ALMP3_OK && ticks < 400) {
        wait_frames(TICK_FRAMES);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 120, 12);
}

TEST_F(Mp3Stream, PlayWhilePlayingOnlyAdjusts)
{
    open(2.0);
    ASSERT_EQ(almp3_play_ex_mp3(mp3, 32768, 255, 127, 1000, 0), ALMP3_OK);
    ASSERT_EQ(poll_until_done(20), ALMP3_OK);
    const int pos = almp3_get_pos_frames_mp3(mp3);
    ASSERT_EQ(almp3_play_ex_mp3(mp3, 32768, 0, 127, 1000, 0), ALMP3_OK);
    EXPECT_EQ(almp3_get_pos_frames_mp3(mp3), pos);
    // Volume 0 from here: once the ring has come round, silence.
    wait_frames(3 * 8192);
    long quiet = frames_out();
    for (int i = 0; i < 20; ++i) {
        wait_frames(TICK_FRAMES);
        almp3_poll_mp3(mp3);
    }
    auto out = left_channel(quiet);
    EXPECT_EQ(audible_windows(out, 0, out.size()), 0u);
}
