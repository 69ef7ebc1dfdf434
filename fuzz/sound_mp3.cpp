// The sound cues as the game plays music: data/music/cue.MP3 made from the
// input, loaded by the audio manager on its first play (the MP3 stream layer
// scans it with libmpg123), played into Allegro's null sound driver and
// polled so that the stream decodes, then unloaded as at shutdown.
#include <cstdint>

#include "audio/musica.h"
#include "sound.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_play_cue(MUSICA_POOL_MUS, fuzz_path("data/music", "cue.MP3"), data, size);
    return 0;
}
