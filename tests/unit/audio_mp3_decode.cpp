// The parts of the audio code that need no sound system: making MP3 streams
// from file images, their length and position, the stream volume rule and
// the pool list helpers.
#include <gtest/gtest.h>

#include <cstring>

#include "audio/mp3_stream.h"
#include "audio/musica.h"
#include "audio/musica_internal.h"
#include "fixtures/audio/audio_fixtures.h"

namespace af = audio_fixtures;

TEST(Mp3Decode, ImagesWithoutFramesMakeNoStream)
{
    // None of the three holds an MP3 frame: a WAV file, a run of one letter and a run of zeros.
    // The last two are 3000 bytes long, so more than an empty image is refused.
    std::vector<uint8_t> wav = af::wav_bytes(440, 4410);
    std::vector<uint8_t> text(3000, 'x');
    std::vector<uint8_t> zeros(3000, 0);
    EXPECT_EQ(almp3_create_mp3(nullptr, 100), nullptr);
    EXPECT_EQ(almp3_create_mp3(text.data(), 0), nullptr);
    EXPECT_EQ(almp3_create_mp3(text.data(), -5), nullptr);
    for (auto *image : {&wav, &text, &zeros})
        EXPECT_EQ(almp3_create_mp3(image->data(), static_cast<int>(image->size())), nullptr);
    // Every operation takes the missing stream in its stride.
    EXPECT_EQ(almp3_play_ex_mp3(nullptr, 32768, 255, 127, 1000, 0), ALMP3_PLAY_ERROR);
    // A missing stream polls the same as one that exists but was never started, so the poll result
    // alone can't tell them apart.
    EXPECT_EQ(almp3_poll_mp3(nullptr), ALMP3_POLL_NOTPLAYING);
    almp3_adjust_mp3(nullptr, 1, 2, 1000, 0);
    almp3_stop_mp3(nullptr);
    almp3_rewind_mp3(nullptr);
    almp3_destroy_mp3(nullptr);
    EXPECT_EQ(almp3_get_length_frames_mp3(nullptr), 0);
}

TEST(Mp3Decode, LengthAndPositionInFrames)
{
    auto full = af::read_file(af::make_mp3("tone440_2.000000.mp3", 440, 2.0));
    ASSERT_FALSE(full.empty());
    ALMP3_MP3 *mp3 = almp3_create_mp3(full.data(), static_cast<int>(full.size()));
    ASSERT_NE(mp3, nullptr);
    // An MP3 frame here is 1152 samples, so 2 s at 44100 Hz is 88200 / 1152, about 76.6 frames.
    // The margin of 3 accepts 74 to 79, which leaves room for frames an encoder adds as padding.
    EXPECT_NEAR(almp3_get_length_frames_mp3(mp3), 2.0 * 44100 / 1152, 3);
    EXPECT_EQ(almp3_get_pos_frames_mp3(mp3), 0);
    EXPECT_EQ(almp3_poll_mp3(mp3), ALMP3_POLL_NOTPLAYING);
    almp3_rewind_mp3(mp3);
    EXPECT_EQ(almp3_get_pos_frames_mp3(mp3), 0);
    // Read before the stream is destroyed, because the cut-off stream below is measured against
    // it.
    const int whole = almp3_get_length_frames_mp3(mp3);
    almp3_destroy_mp3(mp3);

    // Cut off mid-file, the stream holds only the frames that are there.
    int half = static_cast<int>(full.size() / 2);
    mp3 = almp3_create_mp3(full.data(), half);
    ASSERT_NE(mp3, nullptr);
    // The cut can fall inside a frame and whole / 2 drops a remainder, so the count is only near
    // half: a whole of 77 gives 38, and 35 to 41 pass.
    EXPECT_NEAR(almp3_get_length_frames_mp3(mp3), whole / 2, 3);
    almp3_destroy_mp3(mp3);
}

TEST(MusicaVolume, StreamVolumeIsItemVolumeScaledByThePoolTruncated)
{
    // The result is item * pool / 255 with the fraction dropped: 100 * 127 / 255 is 49.8 and gives
    // 49, and 1 * 254 / 255 gives 0. Rounding would give 50 and 1.
    struct { int item; uint8_t pool; int expect; } cases[] = {
        {255, 128, 128}, {100, 127, 49}, {255, 255, 255}, {0, 255, 0}, {255, 0, 0}, {1, 254, 0},
    };
    musica_item item{};
    for (auto c : cases) {
        item.volume = c.item;
        musica_system.volume_applied[MUSICA_POOL_SFX] = c.pool;
        EXPECT_EQ(musica_mp3_volume(MUSICA_POOL_SFX, &item), c.expect) << c.item << " at " << int(c.pool);
    }
    // The pool volumes are global, so the last case's 254 would otherwise stay set for later tests
    // in the same process.
    musica_system.volume_applied[MUSICA_POOL_SFX] = 0;
}

// The music pool must be empty on entry, since the count near the end expects b alone.
TEST(MusicaPools, ListHelpersAndLookup)
{
    musica_item *a = musica_create_item();
    musica_item *b = musica_create_item();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->voice, -1);
    // The OR is zero only if all five fields are zero, so one check covers them.
    EXPECT_EQ(a->flags | a->volume | a->pan | a->type | a->size, 0);
    // The two names differ only in case, which makes the searches below show that lookup is
    // case-sensitive.
    a->name = musica_string_copy("menu");
    b->name = musica_string_copy("Menu");
    EXPECT_STREQ(a->name, "menu");
    EXPECT_EQ(musica_string_copy(nullptr), nullptr);

    EXPECT_EQ(musica_node_push(MUSICA_POOL_MUS, a), 1);
    EXPECT_EQ(musica_node_push(MUSICA_POOL_MUS, b), 1);
    // MUSICA_POOLS stands for a pool number that names no pool: the push reports 0 and the search
    // below finds nothing.
    EXPECT_EQ(musica_node_push(MUSICA_POOLS, a), 0);
    EXPECT_EQ(musica_node_get(musica_system.pool[MUSICA_POOL_MUS]), b);  // newest first
    EXPECT_EQ(musica_node_get(musica_node_search_name(MUSICA_POOL_MUS, "menu")), a);
    EXPECT_EQ(musica_node_get(musica_node_search_name(MUSICA_POOL_MUS, "Menu")), b);
    EXPECT_EQ(musica_node_search_name(MUSICA_POOL_SFX, "menu"), nullptr);
    EXPECT_EQ(musica_node_search_name(MUSICA_POOLS, "menu"), nullptr);
    EXPECT_EQ(musica_node_get(nullptr), nullptr);

    // Destroying an item that never played takes it out of its pool.
    musica_destroy_item(MUSICA_POOL_MUS, a);
    EXPECT_EQ(musica_node_search_name(MUSICA_POOL_MUS, "menu"), nullptr);
    EXPECT_EQ(mwk_ll_retrieve_count(musica_system.pool[MUSICA_POOL_MUS]), 1);
    // b is still listed here, so the null head afterwards shows that musica_exit empties a pool
    // that holds items.
    musica_exit();
    EXPECT_EQ(musica_system.pool[MUSICA_POOL_MUS], nullptr);
}

TEST(MusicaPools, MissingFilesLoadNothing)
{
    EXPECT_EQ(musica_exists("/no/such/file"), 0);
    EXPECT_EQ(musica_exists(nullptr), 0);
    EXPECT_EQ(musica_exists(KESTRIX_SOURCE_DIR "/CMakeLists.txt"), 1);
    // New items go to the head of the list, so an unchanged head pointer shows that neither failed
    // load added one.
    mwk_ll_node *const pool_before = musica_system.pool[MUSICA_POOL_SFX];
    // A writable array, because musica_load turns the backslashes into slashes in the caller's own
    // buffer, even when the load then fails.
    char folder[] = "\\no\\such\\folder";
    EXPECT_EQ(musica_load(MUSICA_POOL_SFX, folder, "select"), nullptr);
    EXPECT_STREQ(folder, "/no/such/folder");
    EXPECT_EQ(musica_load(MUSICA_POOL_SFX, folder, nullptr), nullptr);
    EXPECT_EQ(musica_system.pool[MUSICA_POOL_SFX], pool_before);  // nothing was added
}
