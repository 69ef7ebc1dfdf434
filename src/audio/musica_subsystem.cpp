// Subsystem 8: Allegro's digital sound and the sound manager.
#include <allegro.h>

#include "audio/musica.h"
#include "engine/system.h"

namespace {

int install()
{
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, "") != 0)
        return 0;
    return musica_init() ? 1 : 0;
}

int remove()
{
    musica_exit();
    remove_sound();
    return 1;
}

}  // namespace

void musica_register_subsystem() { mwk_system_register(MWK_SUBSYS_SOUND, {install, remove, nullptr, nullptr}); }
