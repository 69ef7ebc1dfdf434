// Bad sound files and a starved sound system: the request gives nothing or
// a silent item, nothing crashes, the manager writes nothing to the log or
// to standard error, and a cue whose files all fail is tried again.
#include <cstdio>

#include "audio/mp3_stream.h"
#include <gtest/gtest.h>

#include "audio_support.h"

using namespace audio_test;
namespace af = audio_fixtures;

namespace {

const uint8_t MUS = MUSICA_POOL_MUS;
const uint8_t SFX = MUSICA_POOL_SFX;

struct BadInput : ::testing::Test {
    FILE *log = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(start_sound());
        log = std::tmpfile();
        mwk_system.log = log;
        testing::internal::CaptureStderr();
    }
    void TearDown() override
    {
        musica_exit();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "");
        std::fseek(log, 0, SEEK_END);
        EXPECT_EQ(std::ftell(log), 0L);
        mwk_system.log = nullptr;
        std::fclose(log);
    }
};

std::vector<uint8_t> mp3_bytes(double seconds) { return af::read_file(af::make_mp3("tone660_" + std::to_string(seconds) + ".mp3", 660, seconds)); }

}  // namespace

TEST_F(BadInput, CueWhoseFilesAllFailGivesNothingAndIsTriedAgain)
{
    struct {
        const char *file;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {nullptr, {}},                                       // no file at all
        {"bad.WAV", {'R', 'I', 'F', 'F', 1, 2, 3}},          // not a WAV
        {"bad.VOC", {'C', 'r', 'e', 'a', 't', 'i', 'v', 'e'}},
        {"bad.MID", {'M', 'T', 'h', 'd', 0, 0}},
        {"bad.MP3", {}},                                     // empty
    };
    for (auto &c : cases) {
        if (c.file)
            place_bytes(SFX, c.file, c.bytes);
        musica_play(SFX, "bad", 255, 127);
        EXPECT_EQ(item_of(SFX, "bad"), nullptr) << (c.file ? c.file : "no file");
    }
    EXPECT_EQ(pool_count(SFX), 0);
    // Asked again once a good file is there, the cue loads.
    place_bytes(SFX, "bad.VOC", af::voc_bytes(500, 4000));
    musica_play(SFX, "bad", 255, 127);
    ASSERT_NE(item_of(SFX, "bad"), nullptr);
    EXPECT_EQ(item_of(SFX, "bad")->type, MUSICA_TYPE_VOC);
    EXPECT_EQ(item_of(SFX, "bad")->flags, MUSICA_PLAYING);
}

TEST_F(BadInput, DamagedMp3PlaysWhatItHoldsOrStaysSilent)
{
    auto good = mp3_bytes(1.0);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 3));
    std::vector<uint8_t> cut_in_frame(good.begin(), good.begin() + 700);
    std::vector<uint8_t> garbage(5000);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 7919 % 251);
    place_bytes(SFX, "truncated.MP3", truncated);
    place_bytes(SFX, "cut.MP3", cut_in_frame);
    place_bytes(SFX, "garbage.MP3", garbage);
    place_bytes(MUS, "truncated.MP3", truncated);

    for (const char *cue : {"truncated", "cut", "garbage"})
        musica_play(SFX, cue, 255, 127);
    musica_play(MUS, "truncated", 0, 127);
    musica_item *truncated_fx = item_of(SFX, "truncated");
    ASSERT_NE(truncated_fx, nullptr);
    ASSERT_NE(truncated_fx->stream, nullptr);
    EXPECT_LT(almp3_get_length_frames_mp3(truncated_fx->stream), 20);
    // Garbage loads (the file was read) but makes no stream: silent, yet it
    // goes through the states like any other item.
    ASSERT_NE(item_of(SFX, "garbage"), nullptr);
    EXPECT_EQ(item_of(SFX, "garbage")->stream, nullptr);
    EXPECT_EQ(item_of(SFX, "garbage")->flags, MUSICA_PLAYING);

    tick(90);  // the truncated effect has run out and stopped by now
    EXPECT_EQ(truncated_fx->flags, 0);
    // As music, the short stream loops on.
    EXPECT_EQ(item_of(MUS, "truncated")->flags, MUSICA_PLAYING | MUSICA_FADE_IN);
    musica_fade_out_all(1);
    tick(300);
    musica_stop_all();
}

TEST_F(BadInput, Mp3WithoutAStreamGoesThroughTheStatesLikeAnyOther)
{
    // A real file that holds no MP3 frame under an MP3 name: it loads (the
    // file is read) but makes no stream. Larger than the size kept after a
    // stop, so with resource flushing on a stop unloads it.
    const auto wav = af::read_file(af::make("tone1000_6s.wav", af::wav_bytes(1000, 6 * 22050, 22050)));
    ASSERT_GT(wav.size(), 65536u);
    place_bytes(SFX, "mute.MP3", wav);
    place_bytes(MUS, "mute.MP3", wav);

    musica_play(SFX, "mute", 255, 127);
    musica_item *fx = item_of(SFX, "mute");
    ASSERT_NE(fx, nullptr);
    ASSERT_EQ(fx->type, MUSICA_TYPE_MP3);
    ASSERT_EQ(fx->stream, nullptr);
    EXPECT_EQ(fx->flags, MUSICA_PLAYING);
    musica_pause_hdl(SFX, item_of(SFX, "mute"));
    EXPECT_EQ(fx->flags, MUSICA_PLAYING | MUSICA_PAUSED);
    // Stopped: the flags clear and the stop event unloads the file image.
    musica_stop_hdl(SFX, item_of(SFX, "mute"));
    EXPECT_EQ(item_of(SFX, "mute"), nullptr);
    EXPECT_EQ(pool_count(SFX), 0);

    // Music fading out towards a pause pauses at volume 0, and a fade-out
    // of the paused item stops (and so unloads) it.
    musica_play(MUS, "mute", 0, 127);
    musica_item *music = item_of(MUS, "mute");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->flags, MUSICA_PLAYING | MUSICA_FADE_IN);
    musica_fade_out(MUS, "mute", 0);
    musica_poll_pool(MUS);
    EXPECT_EQ(music->flags, MUSICA_PLAYING | MUSICA_PAUSED);
    musica_fade_out(MUS, "mute", 1);
    EXPECT_EQ(item_of(MUS, "mute"), nullptr);

    // Without resource flushing the stopped item stays, stopped.
    set_flushing(0);
    musica_play(SFX, "mute", 255, 127);
    musica_fade_out(SFX, "mute", 1);
    musica_poll_pool(SFX);  // volume 255 to 254
    musica_stop_all();
    ASSERT_NE(item_of(SFX, "mute"), nullptr);
    EXPECT_EQ(item_of(SFX, "mute")->flags, 0);
}

TEST_F(BadInput, NoFreeVoiceLoadsButNeverSounds)
{
    place(SFX, "select.WAV", af::make("tone1000_05s.wav", af::wav_bytes(1000, 22050)));
    place(MUS, "menu.MP3", af::make_mp3("tone440_1.000000.mp3", 440, 1.0));
    std::vector<int> taken;
    SAMPLE *dummy = create_sample(16, 0, 22050, 100);
    for (int v; (v = allocate_voice(dummy)) != -1;)
        taken.push_back(v);
    ASSERT_FALSE(taken.empty());

    musica_play(SFX, "select", 255, 127);
    musica_item *select = item_of(SFX, "select");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->voice, -1);
    EXPECT_EQ(select->flags, 0);
    EXPECT_EQ(select->volume, 255);
    musica_fade_in_hdl(SFX, item_of(SFX, "select"), 127);
    EXPECT_EQ(select->flags, 0);

    // Music without a voice for its stream keeps trying at each poll.
    musica_play(MUS, "menu", 0, 127);
    tick(5);
    EXPECT_EQ(item_of(MUS, "menu")->flags & MUSICA_PLAYING, MUSICA_PLAYING);

    // Voices free again: the music gets one at its next poll.
    for (int v : taken)
        deallocate_voice(v);
    destroy_sample(dummy);
    long from = frames_out();
    tick(300);
    auto out = left_channel(from + 44100);
    EXPECT_GT(tone(out, 0, out.size(), 440), 300.0);
}

TEST_F(BadInput, PoolWalksSurviveItemsThatStopEventsUnload)
{
    // Two large effects: pausing a sample stops it, and flushing unloads it.
    auto big = af::make("tone1000_6s.wav", af::wav_bytes(1000, 6 * 22050, 22050));
    place(SFX, "a.WAV", big);
    place(SFX, "b.WAV", big);
    musica_play(SFX, "a", 255, 127);
    musica_play(SFX, "b", 255, 127);
    musica_pause_pool(SFX);
    EXPECT_EQ(pool_count(SFX), 0);

    // A new music cue played from the pool walk: its crossfade stops (and
    // unloads) the paused cue that the walk would have visited next.
    place(MUS, "ending.MP3", af::make_mp3("tone440_4.500000.mp3", 440, 4.5));
    place(MUS, "menu.MP3", af::make_mp3("tone1000_1.000000.mp3", 1000, 1.0));
    musica_play(MUS, "ending", 255, 127);
    tick(3);
    musica_pause_hdl(MUS, item_of(MUS, "ending"));
    char folder[] = "./data/music";
    musica_item *menu = musica_load(MUS, folder, "menu");
    ASSERT_NE(menu, nullptr);
    musica_play_pool(MUS, 0, 127);
    EXPECT_EQ(item_of(MUS, "ending"), nullptr);
    EXPECT_EQ(pool_count(MUS), 1);
    EXPECT_EQ(menu->flags, MUSICA_PLAYING | MUSICA_FADE_IN);
}

TEST_F(BadInput, PoolNumbersPastTheLastDoNothing)
{
    place(SFX, "pick.WAV", af::make("tone1000_05s.wav", af::wav_bytes(1000, 22050)));
    musica_play(2, "pick", 255, 127);
    musica_play(SFX, "pick", 255, 127);
    musica_item *pick = item_of(SFX, "pick");
    for (uint8_t pool : {2, 255}) {
        musica_stop_hdl(pool, pick);
        musica_pause_hdl(pool, pick);
        musica_fade_out_hdl(pool, pick, 1);
        musica_poll_pool(pool);
        musica_stop_pool(pool);
        EXPECT_EQ(musica_node_push(pool, pick), 0);
    }
    EXPECT_EQ(pick->flags, MUSICA_PLAYING);
    EXPECT_EQ(pool_count(SFX), 1);
    musica_play(SFX, nullptr, 255, 127);
    musica_stop_hdl(SFX, item_of(SFX, "no such cue"));
}
