#include "input/vgamepad.h"

#include <allegro.h>

vgamepad_record vgamepad;

static_assert(static_cast<int>(VGAMEPAD_KEY_CODES) == static_cast<int>(KEY_MAX), "the key array and the code range agree");

volatile char *vgamepad_controlcode_demux(int32_t code)
{
    if (!(code & VGAMEPAD_KEYBOARD))
        return nullptr;
    const int32_t k = vgamepad_controlcode_stripmethod(code);
    if (k < 0 || k >= VGAMEPAD_KEY_CODES)
        return nullptr;
    return &key[k];
}

int32_t vgamepad_controlcode_stripmethod(int32_t code) { return code & ~VGAMEPAD_KEYBOARD; }

void vgamepad_set(const int32_t *codes)
{
    for (int i = 0; i < VGAMEPAD_BUTTONS; ++i)
        vgamepad.sources[i] = vgamepad_controlcode_demux(codes[i]);
}

void vgamepad_poll()
{
    // Clearing the key byte consumes the press: a held key is reported once.
    vgamepad.state = 0;
    for (int i = 0; i < VGAMEPAD_BUTTONS; ++i) {
        volatile char *source = vgamepad.sources[i];
        if (source && *source) {
            vgamepad.state |= 1u << i;
            *source = 0;
        }
    }
}

void vgamepad_reset_key(uint32_t mask) { vgamepad.state &= ~mask; }

void vgamepad_reset()
{
    vgamepad.state = 0;
    for (volatile char *source : vgamepad.sources)
        if (source && *source)
            *source = 0;
}

void vgamepad_init() { vgamepad_reset(); }

int32_t vgamepad_listen()
{
    for (int k = 0; k < VGAMEPAD_KEY_CODES; ++k)
        if (key[k])
            return k | VGAMEPAD_KEYBOARD;
    return VGAMEPAD_NO_KEY;
}
