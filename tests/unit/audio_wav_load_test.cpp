// Effects in WAV files as the audio manager loads them, through Allegro's
// loader: well-formed files load, and a file whose chunks would make the
// loader allocate what the file does not hold, or lose a sample it made, is
// refused before the loader sees it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "audio/musica.h"
#include "audio/musica_internal.h"
#include "data_scratch.h"

namespace {

using bytes = std::vector<uint8_t>;

void put_le(bytes &out, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A chunk whose length field is `length` (its body's size when -1 is not meant).
bytes chunk(const char *id, const bytes &body, int64_t length = -2)
{
    bytes out(id, id + 4);
    put_le(out, static_cast<uint32_t>(length == -2 ? static_cast<int64_t>(body.size()) : length), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

bytes format(int channels, int bits)
{
    bytes body;
    put_le(body, 1, 2);  // PCM
    put_le(body, static_cast<uint32_t>(channels), 2);
    put_le(body, 22050, 4);
    put_le(body, static_cast<uint32_t>(22050 * channels * bits / 8), 4);
    put_le(body, static_cast<uint32_t>(channels * bits / 8), 2);
    put_le(body, static_cast<uint32_t>(bits), 2);
    return chunk("fmt ", body);
}

bytes riff(const std::vector<bytes> &chunks)
{
    bytes body{'W', 'A', 'V', 'E'};
    for (const bytes &c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    bytes out{'R', 'I', 'F', 'F'};
    put_le(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

class WavLoad : public testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0); }

    // Whether the manager makes an item of the file, which it then releases.
    bool loads(const bytes &file)
    {
        std::ofstream("data/cue.WAV", std::ios::binary)
            .write(reinterpret_cast<const char *>(file.data()), static_cast<std::streamsize>(file.size()));
        musica_item *item = musica_load_sample("data/cue.WAV", MUSICA_TYPE_WAV);
        musica_destroy_item(MUSICA_POOLS, item);
        return item != nullptr;
    }

    scratch_dir dir;
};

TEST_F(WavLoad, FilesAreRefusedWhereTheLoaderWouldTakeMoreThanTheFileHolds)
{
    const bytes frames16(32, 0x11);  // eight 16-bit stereo frames, sixteen mono ones
    const struct {
        const char *what;
        bytes file;
        bool loads;
    } cases[] = {
        {"16-bit stereo", riff({format(2, 16), chunk("data", frames16)}), true},
        {"other chunks around the data", riff({chunk("LIST", bytes(5, 'x')), format(1, 16), chunk("data", frames16),
                                               chunk("cue ", bytes(4, 0))}),
         true},
        {"data before any format: 8-bit mono", riff({chunk("data", bytes(7, 0x80)), format(1, 16)}), true},
        {"16-bit data ending in half a frame at the end of the file",
         riff({format(1, 16), chunk("data", bytes(17, 0x11))}), true},
        {"a second data chunk, whose sample would replace the first",
         riff({format(1, 16), chunk("data", frames16), chunk("data", frames16)}), false},
        {"a second data chunk after a format chunk",
         riff({chunk("data", bytes(8, 0x80)), format(1, 16), chunk("data", frames16)}), false},
        {"a data chunk claiming 2 GB in a file of 92 bytes",
         riff({format(1, 16), chunk("data", bytes(48, 0x9d), 0x77001B32)}), false},
        {"a data chunk claiming one byte more than there is",
         riff({format(1, 8), chunk("data", bytes(16, 0x80), 17)}), false},
        {"a data chunk of length -1", riff({format(2, 16), chunk("data", frames16, 0xFFFFFFFF)}), false},
        {"16-bit data ending in half a frame, then another chunk",
         riff({format(1, 16), chunk("data", bytes(17, 0x11)), chunk("LIST", bytes(4, 'x'))}), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loads(c.file), c.loads);
    }
}

}  // namespace
