// A look at a WAV file's chunks before Allegro's loader reads it. The loader
// trusts the sizes it reads: it makes a sample of the size a data chunk
// claims before reading the chunk, and after a sample is read it goes on to
// the next chunk, where a second data chunk replaces the sample and the first
// is never freed. The walk below meets the chunks where the loader meets
// them (it reads 16 bytes of every "fmt " chunk whatever its size, pads no
// odd chunk, and keeps the last format for the data that follows).
#include <allegro.h>

#include <cstdint>
#include <cstring>

#include "audio/musica_internal.h"

namespace {

constexpr uint32_t FMT_FIELDS = 16;  // bytes of a "fmt " chunk the loader reads

struct wav_reader {
    PACKFILE *f;
    uint64_t left;  // bytes of the file not read yet

    bool read(uint8_t *out, uint32_t n)
    {
        if (n > left || pack_fread(out, static_cast<long>(n), f) != static_cast<long>(n))
            return false;
        left -= n;
        return true;
    }
    void skip(uint64_t n)
    {
        n = n < left ? n : left;
        pack_fseek(f, static_cast<int>(n));
        left -= n;
    }
};

uint32_t le16(const uint8_t *p) { return static_cast<uint32_t>(p[0] | p[1] << 8); }
uint32_t le32(const uint8_t *p) { return le16(p) | le16(p + 2) << 16; }

// True when the loader may read the file: every data chunk it comes to is
// in the file whole, and it comes to one at most. A file the loader refuses
// on sight or stops reading early may pass: nothing is made from it.
bool chunks_loadable(wav_reader &r)
{
    uint8_t head[12];
    if (!r.read(head, sizeof head) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return false;
    uint32_t channels = 1, bits = 8;  // the loader's defaults
    bool sample_read = false;
    for (;;) {
        uint8_t chunk[8];
        if (!r.read(chunk, 4))
            return true;  // the loader stops here
        // A length cut short reads as -1, as Allegro's reader gives it.
        const int32_t length = r.read(chunk + 4, 4) ? static_cast<int32_t>(le32(chunk + 4)) : -1;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            uint8_t fields[FMT_FIELDS];
            if (!r.read(fields, sizeof fields))
                return true;
            const uint32_t format = le16(fields), ch = le16(fields + 2), b = le16(fields + 14);
            if (format != 1 || (ch != 1 && ch != 2) || (b != 8 && b != 16))
                return true;  // the loader stops here
            channels = ch;
            bits = b;
            if (length > static_cast<int32_t>(FMT_FIELDS))
                r.skip(static_cast<uint32_t>(length) - FMT_FIELDS);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (sample_read || length < 0 || static_cast<uint64_t>(length) > r.left)
                return false;
            // 16-bit data is read whole frames at a time: a chunk that is not
            // whole frames leaves the loader somewhere near its end, which
            // is safe only when nothing follows.
            const bool whole_frames = bits == 8 || length % (2 * channels) == 0;
            if (!whole_frames && static_cast<uint64_t>(length) != r.left)
                return false;
            r.skip(static_cast<uint32_t>(length));
            sample_read = true;
        } else if (length > 0) {
            r.skip(static_cast<uint32_t>(length));
        }
    }
}

}  // namespace

bool musica_wav_loadable(const char *path)
{
    PACKFILE *f = pack_fopen(path, F_READ);
    if (!f)
        return false;
    wav_reader r{f, file_size_ex(path)};
    const bool loadable = chunks_loadable(r);
    pack_fclose(f);
    return loadable;
}
