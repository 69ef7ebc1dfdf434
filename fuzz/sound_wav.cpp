// The sound cues as the game plays an effect: data/sfx/cue.WAV made from the
// input, loaded by the audio manager on its first play, played into
// Allegro's null sound driver and polled, then unloaded as at shutdown.
#include <cstdint>

#include "audio/musica.h"
#include "sound.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_play_cue(MUSICA_POOL_SFX, fuzz_path("data/sfx", "cue.WAV"), data, size);
    return 0;
}
