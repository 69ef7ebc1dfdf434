#include "input/vgamepad.h"

#include <allegro.h>

#include <atomic>

vgamepad_record vgamepad;

namespace {

// Presses Allegro's keyboard handler saw since the last poll, by key code. A
// key pressed and let go between two polls (a slow frame on a busy machine,
// a quick tap) has its byte in key[] cleared again before the poll looks: the
// press is kept here so that it still counts, once.
std::atomic<uint8_t> pressed_since_poll[VGAMEPAD_KEY_CODES];

// Runs on Allegro's input thread for every key event; bit 7 marks a release.
void note_press(int scancode)
{
    if (!(scancode & 0x80) && scancode < VGAMEPAD_KEY_CODES)
        pressed_since_poll[scancode].store(1);
}
END_OF_FUNCTION(note_press)

// The characters typed since they were last taken, in the order typed, each
// with its key code: written by Allegro's input thread, read by the main
// one. When it is full (nobody reads it outside the name entry), the newest
// are dropped.
constexpr uint32_t TYPED_KEEP = 64;
struct typed_key {
    std::atomic<int> code, scancode;
};
typed_key typed[TYPED_KEEP];
std::atomic<uint32_t> typed_written{0}, typed_read{0};

// Runs on Allegro's input thread for every key that enters the keyboard
// buffer, with the character the keyboard's layout gave it (0 for a key
// that types none). The game reads no keyboard buffer: the key is kept here
// and left out of Allegro's, which would fill up and drop keys.
int note_typed(int code, int *scancode)
{
    const uint32_t w = typed_written.load(std::memory_order_relaxed);
    if (w - typed_read.load(std::memory_order_acquire) < TYPED_KEEP) {
        typed[w % TYPED_KEEP].code.store(code, std::memory_order_relaxed);
        typed[w % TYPED_KEEP].scancode.store(scancode ? *scancode : 0, std::memory_order_relaxed);
        typed_written.store(w + 1, std::memory_order_release);
    }
    if (scancode)
        *scancode = 0;
    return 0;
}
END_OF_FUNCTION(note_typed)

// The key code a source reads (its index in key[]).
int key_code_of(volatile char *source) { return static_cast<int>(source - key); }

void forget_noted_presses()
{
    for (auto &pressed : pressed_since_poll)
        pressed.store(0);
}

}  // namespace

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
    // A press that came and went since the last poll counts as well.
    vgamepad.state = 0;
    for (int i = 0; i < VGAMEPAD_BUTTONS; ++i) {
        volatile char *source = vgamepad.sources[i];
        if (!source)
            continue;
        const bool tapped = pressed_since_poll[key_code_of(source)].exchange(0) != 0;
        if (*source || tapped) {
            vgamepad.state |= 1u << i;
            *source = 0;
        }
    }
    vgamepad.pad_lost = 0;
    const uint32_t from_pad = vgamepad.pad_poll ? vgamepad.pad_poll() : 0;
    if (from_pad)
        vgamepad.from_pad = 1;
    else if (vgamepad.state)
        vgamepad.from_pad = 0;
    vgamepad.state |= from_pad;
}

int vgamepad_take_key(int code)
{
    if (code <= 0 || code >= VGAMEPAD_KEY_CODES)
        return 0;
    const bool tapped = pressed_since_poll[code].exchange(0) != 0;
    if (!key[code] && !tapped)
        return 0;
    key[code] = 0;
    return 1;
}

int vgamepad_take_typed(int *scancode)
{
    const uint32_t r = typed_read.load(std::memory_order_relaxed);
    if (r == typed_written.load(std::memory_order_acquire))
        return -1;
    const int code = typed[r % TYPED_KEEP].code.load(std::memory_order_relaxed);
    if (scancode)
        *scancode = typed[r % TYPED_KEEP].scancode.load(std::memory_order_relaxed);
    typed_read.store(r + 1, std::memory_order_release);
    return code;
}

void vgamepad_forget_typed() { typed_read.store(typed_written.load(std::memory_order_acquire), std::memory_order_release); }

void vgamepad_reset_key(uint32_t mask) { vgamepad.state &= ~mask; }

void vgamepad_reset()
{
    vgamepad.state = 0;
    for (volatile char *source : vgamepad.sources)
        if (source && *source)
            *source = 0;
    forget_noted_presses();
}

void vgamepad_init()
{
    LOCK_FUNCTION(note_press);
    LOCK_FUNCTION(note_typed);
    keyboard_lowlevel_callback = note_press;
    keyboard_ucallback = note_typed;
    vgamepad_reset();
}

int32_t vgamepad_listen()
{
    for (int k = 0; k < VGAMEPAD_KEY_CODES; ++k)
        if (key[k])
            return k | VGAMEPAD_KEYBOARD;
    return VGAMEPAD_NO_KEY;
}
