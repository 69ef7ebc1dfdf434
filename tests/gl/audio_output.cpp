// What the manager makes audible, read back from the ALSA file device:
// effects start and stop, fades reach silence, the music crossfade, gapless
// music loops, and a machine with no sound card.
#include <gtest/gtest.h>

#include "audio_support.h"

using namespace audio_test;
namespace af = audio_fixtures;

namespace {

const uint8_t MUS = MUSICA_POOL_MUS;
const uint8_t SFX = MUSICA_POOL_SFX;
constexpr size_t WINDOW = 441;  // 10 ms
constexpr double AUDIBLE = 300.0;
constexpr double SILENT = 30.0;

struct Output : ::testing::Test {
    void TearDown() override { musica_exit(); }
};

fs::path music_mp3(double freq, double seconds)
{
    return af::make_mp3("tone" + std::to_string(static_cast<int>(freq)) + "_" + std::to_string(seconds) + ".mp3",
                        freq, seconds);
}

}  // namespace

TEST_F(Output, EffectSoundsAndAStoppedOneFallsSilent)
{
    ASSERT_TRUE(start_sound());
    place(SFX, "rotate.WAV", af::make("tone1000_6s.wav", af::wav_bytes(1000, 6 * 22050, 22050)));
    tick(5);
    long before = frames_out();
    musica_play(SFX, "rotate", 255, 127);
    tick(30);
    musica_stop_hdl(SFX, item_of(SFX, "rotate"));
    long stopped = frames_out();
    tick(30);
    auto out = left_channel(before);
    size_t at_stop = static_cast<size_t>(stopped - before);
    EXPECT_GT(tone(out, at_stop - 8820, 4410, 1000), AUDIBLE);
    // Past what the device had buffered at the stop, nothing.
    EXPECT_LT(rms(out, at_stop + 8820, out.size() - at_stop - 8820), SILENT);
}

TEST_F(Output, FadeOutReachesSilence)
{
    ASSERT_TRUE(start_sound());
    place(SFX, "level_end.WAV", af::make("tone1000_6s.wav", af::wav_bytes(1000, 6 * 22050, 22050)));
    musica_play(SFX, "level_end", 255, 127);
    musica_fade_out(SFX, "level_end", 1);
    // Level over the fade, in quarters: it falls all the way.
    std::vector<double> level;
    for (int quarter = 0; quarter < 4; ++quarter) {
        long from = frames_out();
        tick(64);
        auto out = left_channel(from);
        level.push_back(tone(out, 0, out.size(), 1000));
    }
    EXPECT_EQ(item_of(SFX, "level_end"), nullptr);  // stopped, and large: unloaded
    EXPECT_GT(level[0], level[1]);
    EXPECT_GT(level[1], level[2]);
    EXPECT_GT(level[2], level[3]);
    long end = frames_out();
    tick(20);
    auto tail = left_channel(end + 4410);
    EXPECT_LT(rms(tail, 0, tail.size()), SILENT);
}

TEST_F(Output, MusicCrossfadeLowersTheOldCueAsTheNewOneRises)
{
    ASSERT_TRUE(start_sound());
    place(MUS, "menu.MP3", music_mp3(440, 3.0));
    place(MUS, "level_play.MP3", music_mp3(1000, 3.0));
    musica_play(MUS, "menu", 0, 127);
    tick(260);
    long from = frames_out();
    musica_play(MUS, "level_play", 0, 127);
    // Five stretches of 51 ticks across the 255-tick crossfade.
    std::vector<double> old_cue, new_cue;
    for (int part = 0; part < 5; ++part) {
        from = frames_out();
        tick(51);
        auto out = left_channel(from);
        old_cue.push_back(tone(out, 0, out.size(), 440));
        new_cue.push_back(tone(out, 0, out.size(), 1000));
    }
    for (int part = 1; part < 5; ++part) {
        EXPECT_LT(old_cue[part], old_cue[part - 1]) << part;
        EXPECT_GT(new_cue[part], new_cue[part - 1]) << part;
    }
    EXPECT_GT(old_cue[0], 4 * new_cue[0]);
    EXPECT_GT(new_cue[4], 4 * old_cue[4]);
    tick(30);
    from = frames_out();
    tick(30);
    auto out = left_channel(from);
    EXPECT_LT(tone(out, 0, out.size(), 440), SILENT);
    EXPECT_GT(tone(out, 0, out.size(), 1000), AUDIBLE);
}

TEST_F(Output, MusicMp3LoopsWithoutAGap)
{
    ASSERT_TRUE(start_sound());
    place(MUS, "ending.MP3", music_mp3(440, 1.0));
    musica_play(MUS, "ending", 255, 127);  // starts at full volume: no fade to wait for
    tick(10);
    long from = frames_out();
    tick(240);  // four seconds: the one-second cue loops three times or more
    auto out = left_channel(from);
    size_t quiet = 0;
    for (size_t at = 0; at + WINDOW <= out.size(); at += WINDOW)
        quiet += rms(out, at, WINDOW) < AUDIBLE;
    EXPECT_EQ(quiet, 0u);
    EXPECT_GT(out.size(), 3u * 44100);
}

TEST_F(Output, MusicSettingScalesTheStreamFromTheNextPoll)
{
    ASSERT_TRUE(start_sound());
    place(MUS, "menu.MP3", music_mp3(440, 3.0));
    musica_play(MUS, "menu", 255, 127);
    tick(20);
    long from = frames_out();
    tick(30);
    auto full = left_channel(from);
    musica_system.volume[MUS] = 64;
    tick(20);  // the next poll applies it; then let the device catch up
    from = frames_out();
    tick(30);
    auto quarter = left_channel(from);
    double ratio = tone(quarter, 0, quarter.size(), 440) / tone(full, 0, full.size(), 440);
    EXPECT_NEAR(ratio, 64.0 / 255.0, 0.06);
}

TEST_F(Output, WithoutASoundCardEverythingIsSilentAndNothingBreaks)
{
    ASSERT_TRUE(start_sound(false));
    EXPECT_EQ(digi_driver->voices, 0);
    place(MUS, "menu.MP3", music_mp3(440, 1.0));
    place(SFX, "pick.WAV", af::make("tone1000_05s.wav", af::wav_bytes(1000, 22050)));
    place(SFX, "explode.MP3", music_mp3(880, 0.3));
    musica_play(MUS, "menu", 0, 127);
    musica_play(SFX, "pick", 255, 127);
    musica_play(SFX, "explode", 255, 127);
    for (int i = 0; i < 120; ++i) {
        musica_poll();
        rest(2);
    }
    musica_fade_out_all(1);
    musica_pause_pool(MUS);
    musica_pause_pool(SFX);
    musica_fade_in_pool(MUS, 127);
    musica_fade_in_pool(SFX, 127);
    musica_stop_all();
    musica_poll();
    EXPECT_FALSE(fs::exists(env().output));
}

// When sound cannot be installed at all the engine goes on without the
// manager's start, and the game still calls it.
TEST(OutputNoSoundSystem, RequestsWithoutInstalledSoundDoNothingHarmful)
{
    ASSERT_TRUE(make_work_folder());
    fs::copy_file(music_mp3(440, 1.0), "data/music/menu.MP3");
    fs::copy_file(af::make("tone1000_05s.wav", af::wav_bytes(1000, 22050)), "data/sfx/pick.WAV");
    ASSERT_EQ(install_allegro(SYSTEM_AUTODETECT, &errno, atexit), 0);
    install_timer();
    musica_play(MUS, "menu", 0, 127);
    musica_play(SFX, "pick", 255, 127);
    for (int i = 0; i < 30; ++i)
        musica_poll();
    musica_fade_out_all(1);
    musica_stop_all();
    musica_exit();
    EXPECT_EQ(musica_system.pool[MUS], nullptr);
}
