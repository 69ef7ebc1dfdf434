// The manager's loading, unloading and play states, with Allegro's sound on
// the ALSA file device (real voices). These tests look at items and flags;
// audio_output.cpp listens to what comes out.
#include <cstring>

#include "audio/mp3_stream.h"
#include <gtest/gtest.h>

#include "audio_support.h"

using namespace audio_test;
namespace af = audio_fixtures;

namespace {

const uint8_t MUS = MUSICA_POOL_MUS;
const uint8_t SFX = MUSICA_POOL_SFX;

struct Manager : ::testing::Test {
    // A failed ASSERT in SetUp makes GoogleTest skip the test body but still run TearDown, so
    // musica_exit also runs after a failed start.
    void SetUp() override { ASSERT_TRUE(start_sound()); }
    void TearDown() override { musica_exit(); }
};

// 132300 samples of at least one byte each put this file over the 65536 bytes that survive a stop.
// With flushing on, stopping it unloads the item and leaves pointers to it dangling.
fs::path long_wav() { return af::make("tone1000_6s.wav", af::wav_bytes(1000, 6 * 22050, 22050)); }
fs::path beep_wav() { return af::make("tone1000_05s.wav", af::wav_bytes(1000, 22050)); }
// The name carries both parameters, such as tone440_3.000000.mp3, so different tones get different
// files. The frequency is cut to a whole number there, so 440.2 and 440.7 would share a name.
fs::path music_mp3(double freq = 440, double seconds = 3.0)
{
    return af::make_mp3("tone" + std::to_string(static_cast<int>(freq)) + "_" + std::to_string(seconds) + ".mp3",
                        freq, seconds);
}

// 8-bit mono WAVs whose files are exactly 'bytes' long (44-byte header).
fs::path wav_of_size(long bytes)
{
    // At 8 bits mono a sample is one byte, so the sample count is the wanted size less the header:
    // 65536 gives 65492 samples.
    return af::make("size" + std::to_string(bytes) + ".wav", af::wav_bytes(440, bytes - 44, 22050, 8));
}

// Polls this one item directly, so a test can count fade steps exactly. The item must stay loaded
// throughout, since the same pointer is used for each poll.
void poll_item(uint8_t pool, musica_item *item, int times)
{
    for (int i = 0; i < times; ++i)
        musica_poll_hdl(pool, item);
}

}  // namespace

TEST_F(Manager, LoadsTheFirstExtensionThatExistsAndLoads)
{
    // Both files are valid here, so the type found below shows which extension is tried first:
    // MIDI wins over MP3.
    place_bytes(MUS, "both.MID", af::midi_bytes());
    place(MUS, "both.MP3", music_mp3());
    // Nine bytes of text exist under the first extension but do not load, so the search has to go
    // on to the VOC.
    place_bytes(SFX, "fallback.WAV", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'});
    place_bytes(SFX, "fallback.VOC", af::voc_bytes(500, 4000));
    place(SFX, "beep.WAV", beep_wav());
    place(MUS, "beep.MP3", music_mp3());

    musica_play(MUS, "both", 0, 127);
    ASSERT_NE(item_of(MUS, "both"), nullptr);
    EXPECT_EQ(item_of(MUS, "both")->type, MUSICA_TYPE_MIDI);
    EXPECT_EQ(item_of(MUS, "both")->flags, 0);  // MIDI never sounds

    musica_play(SFX, "fallback", 255, 127);
    ASSERT_NE(item_of(SFX, "fallback"), nullptr);
    EXPECT_EQ(item_of(SFX, "fallback")->type, MUSICA_TYPE_VOC);

    // Requested twice: loaded once. The same name in the other pool is another item.
    musica_play(SFX, "beep", 255, 127);
    musica_item *beep = item_of(SFX, "beep");
    const int count = pool_count(SFX);
    musica_play(SFX, "beep", 255, 127);
    EXPECT_EQ(pool_count(SFX), count);
    EXPECT_EQ(item_of(SFX, "beep"), beep);
    musica_play(MUS, "beep", 0, 127);
    ASSERT_NE(item_of(MUS, "beep"), nullptr);
    EXPECT_NE(item_of(MUS, "beep"), beep);
    EXPECT_EQ(item_of(MUS, "beep")->type, MUSICA_TYPE_MP3);
    EXPECT_EQ(item_of(SFX, "beep")->type, MUSICA_TYPE_WAV);

    // A folder written with backslashes finds the same file; new items go in front.
    place(SFX, "other.WAV", beep_wav());
    // A writable array, not a literal: musica_load turns the backslashes into slashes in the
    // caller's own buffer, as the string comparison below checks.
    char folder[] = ".\\data\\sfx";
    musica_item *other = musica_load(SFX, folder, "other");
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(folder, "./data/sfx");
    EXPECT_EQ(musica_node_get(musica_system.pool[SFX]), other);
    EXPECT_EQ(musica_load(SFX, folder, "other"), other);
    // The pools are numbered 0 and 1, so 2 is the first number out of range and gives null.
    EXPECT_EQ(musica_load(2, folder, "other"), nullptr);
}

TEST_F(Manager, ResourceFlushingUnloadsOnlyLargeItemsWhenOn)
{
    // The two sizes sit on either side of the limit: 65536 bytes is still kept after a stop, one
    // byte more is not.
    place(SFX, "small.WAV", wav_of_size(65536));
    place(SFX, "large.WAV", wav_of_size(65537));
    // The order matters: the pass without flushing leaves both items loaded, so the second pass
    // plays and stops items already in the pool, and only then does the large one go.
    for (int flushing : {0, 1}) {
        set_flushing(flushing);
        for (const char *cue : {"small", "large"}) {
            musica_play(SFX, cue, 255, 127);
            ASSERT_NE(item_of(SFX, cue), nullptr) << cue;
            ASSERT_EQ(item_of(SFX, cue)->flags, MUSICA_PLAYING);
            musica_stop_hdl(SFX, item_of(SFX, cue));
        }
        EXPECT_NE(item_of(SFX, "small"), nullptr) << "flushing " << flushing;
        EXPECT_EQ(item_of(SFX, "large") != nullptr, flushing == 0) << "flushing " << flushing;
    }
    EXPECT_EQ(item_of(SFX, "small")->size, 65536);
}

TEST_F(Manager, EffectMp3IsStoppedWhenItEndsAndUnloadedWhenLarge)
{
    place(SFX, "short.MP3", music_mp3(880, 0.3));
    place(SFX, "long.MP3", music_mp3(880, 4.5));
    musica_play(SFX, "short", 255, 127);
    musica_play(SFX, "long", 255, 127);
    ASSERT_GT(item_of(SFX, "long")->size, MUSICA_KEEP_SIZE);
    ASSERT_LE(item_of(SFX, "short")->size, MUSICA_KEEP_SIZE);
    int ticks = 0;
    // The cue is looked up by name on each tick because the item is freed when its stream ends,
    // and a kept pointer would dangle. The limit of 600 ticks, about 10 seconds, ends the loop if
    // that never happens.
    while (item_of(SFX, "long") && ticks < 600) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(item_of(SFX, "long"), nullptr);
    // At 60 ticks a second, 4.5 seconds are 270 ticks, so anything from 240 to 300 passes.
    EXPECT_NEAR(ticks, 4.5 * 60, 30);
    ASSERT_NE(item_of(SFX, "short"), nullptr);
    EXPECT_EQ(item_of(SFX, "short")->flags, 0);
}

TEST_F(Manager, SampleFadesStepOncePerPoll)
{
    set_flushing(0);  // the long sample would be unloaded at its stops
    place(SFX, "tone.WAV", long_wav());
    musica_play(SFX, "tone", 200, 127);
    musica_item *tone = item_of(SFX, "tone");
    ASSERT_NE(tone, nullptr);
    musica_fade_out_hdl(SFX, tone, 1);
    EXPECT_EQ(tone->flags, MUSICA_PLAYING | MUSICA_FADE_OUT);
    // One step per poll takes the volume from 200 to 0 in 200 polls. Reaching 0 does not stop the
    // item yet; the next poll finds the volume at 0 and clears the flags.
    poll_item(SFX, tone, 200);
    EXPECT_EQ(tone->volume, 0);
    EXPECT_EQ(voice_get_volume(tone->voice), 0);
    EXPECT_EQ(tone->flags, MUSICA_PLAYING | MUSICA_FADE_OUT);
    poll_item(SFX, tone, 1);
    EXPECT_EQ(tone->flags, 0);

    // From stopped, a fade-in starts at 0, reaches 255 on the 255th poll and
    // drops its flag on the 256th.
    musica_fade_in_hdl(SFX, tone, 127);
    EXPECT_EQ(tone->volume, 0);
    EXPECT_EQ(tone->flags, MUSICA_PLAYING | MUSICA_FADE_IN);
    poll_item(SFX, tone, 255);
    EXPECT_EQ(tone->volume, 255);
    EXPECT_EQ(tone->flags, MUSICA_PLAYING | MUSICA_FADE_IN);
    poll_item(SFX, tone, 1);
    EXPECT_EQ(tone->flags, MUSICA_PLAYING);

    // A fade-out with stop 0 ends paused at volume 0; a paused item fading
    // out stops at once.
    musica_fade_out(SFX, "tone", 0);
    EXPECT_EQ(tone->flags, MUSICA_PLAYING | MUSICA_FADE_OUT | MUSICA_FADE_TO_PAUSE);
    // 255 polls bring the volume to 0 and the 256th turns the fade into a pause. PLAYING stays set
    // beside PAUSED, so PLAYING alone does not mean that an item can be heard.
    poll_item(SFX, tone, 256);
    EXPECT_EQ(tone->flags, MUSICA_PLAYING | MUSICA_PAUSED);
    EXPECT_EQ(tone->volume, 0);
    poll_item(SFX, tone, 5);
    EXPECT_EQ(tone->volume, 0);
    musica_fade_out(SFX, "tone", 1);
    EXPECT_EQ(tone->flags, 0);
}

TEST_F(Manager, EffectPlayedAgainRestartsAtTheNewVolumeAndPan)
{
    set_flushing(0);  // pausing a sample stops it, which would unload this long one
    place(SFX, "tone.WAV", long_wav());
    musica_play(SFX, "tone", 255, 127);
    musica_item *tone = item_of(SFX, "tone");
    tick(20);
    // 20 ticks are a third of a second, about 7350 samples at 22050 Hz. The bound of 4000 leaves
    // room for timing, yet lies well above the 1000 that marks a restart below.
    ASSERT_GT(voice_get_position(tone->voice), 4000);
    musica_play(SFX, "tone", 100, 30);
    EXPECT_LT(voice_get_position(tone->voice), 1000);
    EXPECT_EQ(voice_get_volume(tone->voice), 100);
    EXPECT_EQ(voice_get_pan(tone->voice), 30);
    EXPECT_EQ(tone->volume, 100);
    EXPECT_EQ(tone->pan, 30);

    // Pause, then resume: an effect restarts from its beginning.
    tick(20);
    // The same call pauses and resumes: the first sets PAUSED, the second clears it.
    musica_pause_hdl(SFX, item_of(SFX, "tone"));
    EXPECT_EQ(tone->flags, MUSICA_PLAYING | MUSICA_PAUSED);
    musica_pause_hdl(SFX, item_of(SFX, "tone"));
    EXPECT_EQ(tone->flags, MUSICA_PLAYING);
    EXPECT_LT(voice_get_position(tone->voice), 1000);

    // The effects pool volume does not reach samples.
    musica_system.volume[SFX] = 0;
    tick(2);
    EXPECT_EQ(voice_get_volume(tone->voice), 100);
}

TEST_F(Manager, MusicAlreadyPlayingFadingOrPausedIsLeftAlone)
{
    place(MUS, "menu.MP3", music_mp3());
    musica_play(MUS, "menu", 0, 127);
    musica_item *menu = item_of(MUS, "menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->flags, MUSICA_PLAYING | MUSICA_FADE_IN);
    tick(10);
    EXPECT_EQ(menu->volume, 10);
    // The new volume and pan are ignored while the cue is playing: the fade keeps its 10 and the
    // pan its 127.
    musica_play(MUS, "menu", 200, 30);
    EXPECT_EQ(menu->volume, 10);
    EXPECT_EQ(menu->pan, 127);
    EXPECT_EQ(menu->flags, MUSICA_PLAYING | MUSICA_FADE_IN);

    musica_pause_hdl(MUS, item_of(MUS, "menu"));
    EXPECT_EQ(menu->flags, MUSICA_PLAYING | MUSICA_FADE_IN | MUSICA_PAUSED);
    // Asking for the cue again does not resume it; the pause and the unfinished fade both remain.
    musica_play(MUS, "menu", 200, 30);
    EXPECT_EQ(menu->flags, MUSICA_PLAYING | MUSICA_FADE_IN | MUSICA_PAUSED);
    EXPECT_EQ(menu->volume, 10);
}

TEST_F(Manager, NewMusicCueFadesTheOldOneOut)
{
    place(MUS, "menu.MP3", music_mp3(440));
    place(MUS, "level_play.MP3", music_mp3(1000));
    musica_play(MUS, "menu", 0, 127);
    musica_item *menu = item_of(MUS, "menu");
    // 255 ticks raise the volume to 255 and one more drops the fade-in flag. This takes over four
    // seconds, longer than the 3 second file, so the music has to loop meanwhile.
    tick(256);
    EXPECT_EQ(menu->flags, MUSICA_PLAYING);
    EXPECT_EQ(menu->volume, 255);

    musica_play(MUS, "level_play", 0, 127);
    musica_item *level = item_of(MUS, "level_play");
    EXPECT_EQ(menu->flags, MUSICA_PLAYING | MUSICA_FADE_OUT);
    EXPECT_EQ(level->flags, MUSICA_PLAYING | MUSICA_FADE_IN);
    // Both fades move one step per tick, so the two volumes always add up to 255 and reach their
    // ends on the same tick. The tick after that clears the flags.
    tick(255);
    EXPECT_EQ(menu->volume, 0);
    EXPECT_EQ(level->volume, 255);
    tick(1);
    EXPECT_EQ(menu->flags, 0);
    EXPECT_EQ(level->flags, MUSICA_PLAYING);
    // Under 64 KiB: stays loaded even with resource flushing on.
    EXPECT_EQ(item_of(MUS, "menu"), menu);
}

TEST_F(Manager, MusicPausedByAFadeIsNotRestartedByItsCue)
{
    set_flushing(0);
    place(MUS, "menu.MP3", music_mp3());
    musica_play(MUS, "menu", 0, 127);
    musica_item *menu = item_of(MUS, "menu");
    tick(30);
    musica_fade_out_all(0);
    // The fade starts from volume 30: 30 ticks reach 0 and the 31st sets the pause.
    tick(31);
    EXPECT_EQ(menu->flags, MUSICA_PLAYING | MUSICA_PAUSED);
    EXPECT_EQ(menu->volume, 0);
    musica_play(MUS, "menu", 0, 127);
    tick(10);
    EXPECT_EQ(menu->flags, MUSICA_PLAYING | MUSICA_PAUSED);
    EXPECT_EQ(menu->volume, 0);

    // Stopped and played anew, it fades in again.
    musica_stop_all();
    EXPECT_EQ(menu->flags, 0);
    musica_play(MUS, "menu", 0, 127);
    tick(10);
    EXPECT_EQ(menu->flags, MUSICA_PLAYING | MUSICA_FADE_IN);
    EXPECT_EQ(menu->volume, 10);
}

TEST_F(Manager, MusicPoolVolumeReachesTheStreamAndMusicNeverRunsOut)
{
    place(MUS, "menu.MP3", music_mp3(440, 1.0));
    musica_play(MUS, "menu", 0, 127);
    musica_item *menu = item_of(MUS, "menu");
    ASSERT_NE(menu->stream, nullptr);
    tick();
    EXPECT_EQ(musica_system.volume_applied[MUS], 255);
    // Setting the pool volume only stores the wish; the next tick carries it to the stream and
    // records it in volume_applied.
    musica_system.volume[MUS] = 128;
    tick();
    EXPECT_EQ(musica_system.volume_applied[MUS], 128);

    // Polled music is never left within the last frames of its stream: it
    // restarts from the first frame, and it keeps playing.
    const int length = almp3_get_length_frames_mp3(menu->stream);
    int last = 0;
    bool wrapped = false;
    // 240 ticks are about 4 seconds on a 1 second stream, enough for several restarts. A position
    // lower than the previous one shows that the stream went back to its start.
    for (int i = 0; i < 240; ++i) {
        tick();
        int pos = almp3_get_pos_frames_mp3(menu->stream);
        EXPECT_GT(length - pos, MUSICA_MUS_LOOP_FRAMES);
        wrapped = wrapped || pos < last;
        last = pos;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(menu->flags & MUSICA_PLAYING, MUSICA_PLAYING);
}

TEST_F(Manager, ExitFreesEverythingAndKeepsThePoolVolumes)
{
    place(MUS, "menu.MP3", music_mp3());
    place(MUS, "ending.MP3", music_mp3(1000));
    place(SFX, "a.WAV", beep_wav());
    place(SFX, "b.WAV", long_wav());
    musica_play(MUS, "menu", 0, 127);
    musica_play(MUS, "ending", 0, 127);
    musica_play(SFX, "a", 255, 127);
    musica_play(SFX, "b", 255, 127);
    musica_system.volume[SFX] = 77;
    tick(3);
    // The second cue makes the first fade out, but the first is small enough to stay loaded even
    // once stopped, so both still count.
    ASSERT_EQ(pool_count(MUS), 2);
    ASSERT_EQ(pool_count(SFX), 2);
    // TearDown calls this again, so it must also work after an earlier exit. The item pointers are
    // gone from here on.
    musica_exit();
    EXPECT_EQ(musica_system.pool[MUS], nullptr);
    EXPECT_EQ(musica_system.pool[SFX], nullptr);
    EXPECT_EQ(musica_system.event_play[MUS], nullptr);
    EXPECT_EQ(musica_system.event_stop[SFX], nullptr);
    EXPECT_EQ(musica_system.volume[SFX], 77);
    // With both pools empty and no events set, a poll must simply find nothing to do.
    musica_poll();
    musica_play(SFX, "a", 255, 127);  // works again without events after exit
    EXPECT_EQ(pool_count(SFX), 1);
}
