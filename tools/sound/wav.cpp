/*
 * Turns sample buffers into 16-bit PCM WAV bytes and back, in memory or through a file. Encoding
 * builds the header first and appends the samples little-endian; writing saves that result.
 * Reading loads the whole file and hands it to the decoder, which walks the chunks until it has
 * taken a format and then the first data chunk. Failures return false with a message in `error`.
 */
#include "wav.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

void put_u16(std::vector<uint8_t> &out, uint32_t v) {
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}

void put_u32(std::vector<uint8_t> &out, uint32_t v) {
    put_u16(out, v & 0xffff);
    put_u16(out, v >> 16);
}

void put_tag(std::vector<uint8_t> &out, const char *tag) {
    out.insert(out.end(), tag, tag + 4);
}

uint32_t get_u16(const uint8_t *p) { return p[0] | (p[1] << 8); }
// The halves are already uint32_t, so shifting the upper one by 16 cannot reach a sign bit.
uint32_t get_u32(const uint8_t *p) { return get_u16(p) | (get_u16(p + 2) << 16); }

// Rounds before clamping: 0.5 gives 16383.5 and so 16384, -1.0 gives -32767, and -1.5 is held at
// -32768.
int16_t to_pcm16(float x) {
    const double v = std::lround(double(x) * 32767.0);
    return int16_t(v > 32767.0 ? 32767.0 : v < -32768.0 ? -32768.0 : v);
}

}  // namespace

std::vector<uint8_t> snd_wav_header(int rate, int channels, uint32_t frames) {
    const uint32_t block = uint32_t(channels) * 2;
    const uint32_t data = frames * block;
    std::vector<uint8_t> h;
    h.reserve(44);
    put_tag(h, "RIFF");
    // Counts all that follows this field: 36 header bytes plus the samples. 100 stereo frames make
    // 400 data bytes, so 436 here.
    put_u32(h, 36 + data);
    put_tag(h, "WAVE");
    put_tag(h, "fmt ");
    put_u32(h, 16);
    put_u16(h, 1);  // PCM
    put_u16(h, uint32_t(channels));
    put_u32(h, uint32_t(rate));
    put_u32(h, uint32_t(rate) * block);
    put_u16(h, block);
    put_u16(h, 16);
    put_tag(h, "data");
    put_u32(h, data);
    return h;
}

std::vector<uint8_t> snd_wav_encode(const snd_buffer &b) {
    std::vector<uint8_t> out = snd_wav_header(b.rate, b.channels, uint32_t(snd_buffer_frames(b)));
    // Whole frames only, to match the header: 5 samples in stereo encode as 4.
    const size_t n = snd_buffer_frames(b) * b.channels;
    out.reserve(out.size() + n * 2);
    for (size_t i = 0; i < n; ++i)
        put_u16(out, uint16_t(to_pcm16(b.samples[i])));
    return out;
}

bool snd_wav_write(const std::string &path, const snd_buffer &b, std::string &error) {
    const std::vector<uint8_t> bytes = snd_wav_encode(b);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f)
        f.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

bool snd_wav_decode(const std::vector<uint8_t> &bytes, snd_buffer &out, std::string &error) {
    if (bytes.size() < 12 || std::memcmp(&bytes[0], "RIFF", 4) || std::memcmp(&bytes[8], "WAVE", 4)) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool have_fmt = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t *chunk = &bytes[pos];
        const uint32_t size = get_u32(chunk + 4);
        const size_t body = pos + 8;
        // The loop condition keeps `body` within the file, so this subtraction cannot wrap,
        // whereas adding `size` to `body` could where size_t is 32 bits.
        if (size > bytes.size() - body) {
            error = "chunk runs past the end of the file";
            return false;
        }
        if (!std::memcmp(chunk, "fmt ", 4)) {
            // The size test must come first, as it keeps the reads below inside the chunk.
            if (size < 16 || get_u16(chunk + 8) != 1 || get_u16(chunk + 22) != 16) {
                error = "not 16-bit PCM";
                return false;
            }
            out.channels = int(get_u16(chunk + 10));
            out.rate = int(get_u32(chunk + 12));
            // Zero channels leaves this false, which protects the division by channels below.
            have_fmt = out.channels > 0;
        } else if (!std::memcmp(chunk, "data", 4)) {
            if (!have_fmt) {
                error = "data before format";
                return false;
            }
            // Drops a partial last frame: 11 bytes in stereo hold 5 samples, of which 4 are kept.
            const size_t n = size / 2 / out.channels * out.channels;
            out.samples.resize(n);
            // The int16_t cast restores the sign: 0xffff becomes -1, not 65535.
            for (size_t i = 0; i < n; ++i)
                out.samples[i] = float(int16_t(get_u16(&bytes[body + 2 * i]))) / 32767.0f;
            return true;
        }
        // Chunks are padded to even length, so a 3-byte body advances 12 bytes with its header.
        pos = body + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

bool snd_wav_read(const std::string &path, snd_buffer &out, std::string &error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = path + ": cannot open";
        return false;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    if (!snd_wav_decode(bytes, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
