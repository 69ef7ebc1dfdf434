#include "sound.h"

#include "audio/musica.h"
#include "support.h"

namespace {

// Polls after the play: enough to run a short stream to its end, and
// music round its loop.
constexpr int polls = 64;

}  // namespace

void fuzz_play_cue(uint8_t pool, const std::string &path, const uint8_t *data, size_t size)
{
    fuzz_start_sound();
    if (!fuzz_write_file(path, data, size))
        return;
    musica_init();
    musica_system.volume[pool] = 255;
    musica_play(pool, "cue", 255, 128);
    for (int i = 0; i < polls; ++i)
        musica_poll();
    musica_exit();
}
