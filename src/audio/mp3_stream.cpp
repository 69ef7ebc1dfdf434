#include "audio/mp3_stream.h"

#include <allegro.h>
#include <mpg123.h>

#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int BYTES_PER_SAMPLE_FRAME = 4;  // 16-bit stereo
constexpr int MIN_HALF_SAMPLES = 256;
constexpr uint16_t SILENCE = 0x8000;       // Allegro's 16-bit samples are unsigned
// A decoder that hands out nothing this many reads in a row is taken as ended.
constexpr int STALLED_READS = 4;

}  // namespace

struct ALMP3_MP3 {
    mpg123_handle *decoder;
    const unsigned char *image;
    size_t image_len;
    size_t cursor;          // read position of the decoder in the image
    long rate;
    int length_frames;
    AUDIOSTREAM *output;    // nullptr while not playing
    int half_samples;       // sample frames per buffer of the output ring
    int vol, pan, speed, loop;
    bool decoder_done;      // ran out and not looping: the rest is silence
    bool produced_since_rewind;
    int buffers_since_done; // silent buffers handed out after the end
};

namespace {

ssize_t image_read(void *handle, void *buf, size_t count)
{
    ALMP3_MP3 *mp3 = static_cast<ALMP3_MP3 *>(handle);
    size_t left = mp3->image_len - mp3->cursor;
    size_t n = std::min(count, left);
    std::memcpy(buf, mp3->image + mp3->cursor, n);
    mp3->cursor += n;
    return static_cast<ssize_t>(n);
}

off_t image_seek(void *handle, off_t offset, int whence)
{
    ALMP3_MP3 *mp3 = static_cast<ALMP3_MP3 *>(handle);
    off_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<off_t>(mp3->cursor);
    else if (whence == SEEK_END)
        base = static_cast<off_t>(mp3->image_len);
    else if (whence != SEEK_SET)
        return -1;
    off_t to = base + offset;
    if (to < 0 || to > static_cast<off_t>(mp3->image_len))
        return -1;
    mp3->cursor = static_cast<size_t>(to);
    return to;
}

void init_library_once()
{
    static const int done = (mpg123_init(), 1);
    (void)done;
}

// 16-bit stereo at the stream's own rate, whatever the file holds.
bool configure_decoder(mpg123_handle *decoder)
{
    if (mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO, 0) != MPG123_OK)
        return false;
    if (mpg123_format_none(decoder) != MPG123_OK)
        return false;
    const long *rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(decoder, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
    return true;
}

bool open_image(ALMP3_MP3 *mp3)
{
    int err = MPG123_OK;
    mp3->decoder = mpg123_new(nullptr, &err);
    if (!mp3->decoder || !configure_decoder(mp3->decoder))
        return false;
    if (mpg123_replace_reader_handle(mp3->decoder, image_read, image_seek, nullptr) != MPG123_OK)
        return false;
    if (mpg123_open_handle(mp3->decoder, mp3) != MPG123_OK)
        return false;
    // A full scan gives the exact frame count; it leaves the decoder at the start.
    if (mpg123_scan(mp3->decoder) != MPG123_OK)
        return false;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mp3->decoder, &mp3->rate, &channels, &encoding) != MPG123_OK)
        return false;
    off_t frames = mpg123_framelength(mp3->decoder);
    if (frames <= 0 || mp3->rate <= 0)
        return false;
    mp3->length_frames = static_cast<int>(std::min<off_t>(frames, 0x7fffffff));
    return mpg123_seek(mp3->decoder, 0, SEEK_SET) >= 0;
}

void rewind_decoder(ALMP3_MP3 *mp3)
{
    mpg123_seek(mp3->decoder, 0, SEEK_SET);
    mp3->decoder_done = false;
    mp3->produced_since_rewind = false;
    mp3->buffers_since_done = 0;
}

void to_allegro_samples(unsigned char *bytes, size_t len)
{
    for (size_t i = 0; i + 1 < len; i += 2) {
        uint16_t v;
        std::memcpy(&v, bytes + i, 2);
        v ^= SILENCE;
        std::memcpy(bytes + i, &v, 2);
    }
}

void fill_silence(unsigned char *bytes, size_t len)
{
    for (size_t i = 0; i + 1 < len; i += 2)
        std::memcpy(bytes + i, &SILENCE, 2);
}

// Decodes into one buffer of the ring; past the end (not looping) the rest
// of the buffer is silence.
void fill_buffer(ALMP3_MP3 *mp3, unsigned char *out, size_t need)
{
    int stalled = 0;
    while (need > 0 && !mp3->decoder_done) {
        size_t got = 0;
        int r = mpg123_read(mp3->decoder, out, need, &got);
        got = std::min(got, need);
        to_allegro_samples(out, got);
        out += got;
        need -= got;
        if (got > 0) {
            mp3->produced_since_rewind = true;
            stalled = 0;
        }
        if (r == MPG123_OK || r == MPG123_NEW_FORMAT) {
            if (got == 0 && ++stalled >= STALLED_READS)
                mp3->decoder_done = true;
            continue;
        }
        // End of the stream or a damaged tail: either way no more audio.
        if (mp3->loop && mp3->produced_since_rewind)
            rewind_decoder(mp3);
        else
            mp3->decoder_done = true;
    }
    fill_silence(out, need);
}

// Fills every free buffer of the ring. True once the last decoded sample has
// been played: the whole ring has come round since the end was reached.
bool fill_ring(ALMP3_MP3 *mp3)
{
    const size_t bytes = static_cast<size_t>(mp3->half_samples) * BYTES_PER_SAMPLE_FRAME;
    const int ring_buffers = 2 * std::max(mp3->output->bufcount, 1);
    while (void *p = get_audio_stream_buffer(mp3->output)) {
        if (mp3->decoder_done)
            ++mp3->buffers_since_done;
        fill_buffer(mp3, static_cast<unsigned char *>(p), bytes);
        free_audio_stream_buffer(mp3->output);
        if (mp3->buffers_since_done >= ring_buffers)
            return true;
    }
    return false;
}

int output_frequency(const ALMP3_MP3 *mp3)
{
    int speed = mp3->speed > 0 ? mp3->speed : 1000;
    long long f = static_cast<long long>(mp3->rate) * speed / 1000;
    return static_cast<int>(std::clamp<long long>(f, 1, 1000000));
}

void stop_output(ALMP3_MP3 *mp3)
{
    if (mp3->output) {
        stop_audio_stream(mp3->output);
        mp3->output = nullptr;
    }
}

}  // namespace

ALMP3_MP3 *almp3_create_mp3(const void *data, int data_len)
{
    if (!data || data_len <= 0)
        return nullptr;
    init_library_once();
    ALMP3_MP3 *mp3 = new (std::nothrow) ALMP3_MP3{};
    if (!mp3)
        return nullptr;
    mp3->image = static_cast<const unsigned char *>(data);
    mp3->image_len = static_cast<size_t>(data_len);
    mp3->speed = 1000;
    if (!open_image(mp3)) {
        almp3_destroy_mp3(mp3);
        return nullptr;
    }
    return mp3;
}

void almp3_destroy_mp3(ALMP3_MP3 *mp3)
{
    if (!mp3)
        return;
    stop_output(mp3);
    if (mp3->decoder) {
        mpg123_close(mp3->decoder);
        mpg123_delete(mp3->decoder);
    }
    delete mp3;
}

int almp3_play_ex_mp3(ALMP3_MP3 *mp3, int buflen, int vol, int pan, int speed, int loop)
{
    if (!mp3)
        return ALMP3_PLAY_ERROR;
    if (mp3->output) {
        almp3_adjust_mp3(mp3, vol, pan, speed, loop);
        return ALMP3_OK;
    }
    mp3->vol = vol;
    mp3->pan = pan;
    mp3->speed = speed;
    mp3->loop = loop;
    mp3->buffers_since_done = 0;
    mp3->half_samples = std::max(buflen / (2 * BYTES_PER_SAMPLE_FRAME), MIN_HALF_SAMPLES);
    mp3->output = play_audio_stream(mp3->half_samples, 16, TRUE, output_frequency(mp3), vol, pan);
    if (!mp3->output)
        return ALMP3_PLAY_ERROR;
    // Fill the ring now so that sound starts at once, not one buffer later.
    if (fill_ring(mp3))
        stop_output(mp3);
    return ALMP3_OK;
}

void almp3_adjust_mp3(ALMP3_MP3 *mp3, int vol, int pan, int speed, int loop)
{
    if (!mp3)
        return;
    mp3->vol = vol;
    mp3->pan = pan;
    mp3->speed = speed;
    mp3->loop = loop;
    if (!mp3->output)
        return;
    voice_set_volume(mp3->output->voice, vol);
    voice_set_pan(mp3->output->voice, pan);
    voice_set_frequency(mp3->output->voice, output_frequency(mp3));
}

int almp3_poll_mp3(ALMP3_MP3 *mp3)
{
    if (!mp3 || !mp3->output)
        return ALMP3_POLL_NOTPLAYING;
    if (fill_ring(mp3)) {
        stop_output(mp3);
        return ALMP3_POLL_PLAYJUSTFINISHED;
    }
    return ALMP3_OK;
}

void almp3_stop_mp3(ALMP3_MP3 *mp3)
{
    if (mp3)
        stop_output(mp3);
}

void almp3_rewind_mp3(ALMP3_MP3 *mp3)
{
    if (mp3)
        rewind_decoder(mp3);
}

int almp3_get_length_frames_mp3(ALMP3_MP3 *mp3)
{
    return mp3 ? mp3->length_frames : 0;
}

int almp3_get_pos_frames_mp3(ALMP3_MP3 *mp3)
{
    if (!mp3)
        return 0;
    off_t frame = mpg123_tellframe(mp3->decoder);
    return frame < 0 ? 0 : static_cast<int>(std::min<off_t>(frame, mp3->length_frames));
}
