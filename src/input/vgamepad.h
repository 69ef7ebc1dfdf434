// The virtual gamepad: ten buttons bound to keys by control codes.
#pragma once

#include <cstdint>

enum {
    VGAMEPAD_BUTTONS = 10,
    VGAMEPAD_KEYBOARD = 0x10000000,  // input-method flag of a control code
    VGAMEPAD_NO_KEY = 115,           // vgamepad_listen with no key down (without the flag)
    VGAMEPAD_KEY_CODES = 127,        // Allegro's key codes 0 .. KEY_CAPSLOCK
};

enum : uint32_t {
    VGAMEPAD_UP = 1,
    VGAMEPAD_DOWN = 2,
    VGAMEPAD_LEFT = 4,
    VGAMEPAD_RIGHT = 8,
    VGAMEPAD_ROTLEFT = 16,
    VGAMEPAD_ROTRIGHT = 32,
    VGAMEPAD_OK = 64,
    VGAMEPAD_CANCEL = 128,
    VGAMEPAD_CAMLEFT = 256,
    VGAMEPAD_CAMRIGHT = 512,
};

struct vgamepad_record {
    volatile char *sources[VGAMEPAD_BUTTONS];
    uint32_t state;
    // The controllers, when the program brings them (src/pad): the presses
    // of the ten buttons on every controller since its last call. The poll
    // adds them to the keys' and notes which device was pressed last.
    uint32_t (*pad_poll)();
    uint8_t from_pad;    // the last press came from a controller: the screens name its buttons
    uint8_t pad_family;  // PAD_FAMILY_* (input/pad_buttons.h) of the controller pressed last
    uint8_t pad_lost;    // a controller was unplugged in the last poll
};

extern vgamepad_record vgamepad;
extern const char *const key_labels[VGAMEPAD_KEY_CODES];

void vgamepad_set(const int32_t *codes);
volatile char *vgamepad_controlcode_demux(int32_t code);
int32_t vgamepad_controlcode_stripmethod(int32_t code);
void vgamepad_poll();
// Takes a press of the key `code` (an Allegro key code) that is down now or
// was pressed since it was last taken, as the poll takes the buttons' keys:
// 1 once for each press, 0 otherwise.
int vgamepad_take_key(int code);
// The next character typed on the keyboard, in the order typed, as the
// keyboard's layout gives it (Unicode; 0 for a key that types none, such as
// an arrow), its key code in `scancode`; -1 when none is left. Kept from
// vgamepad_init on, the last 64 at most.
int vgamepad_take_typed(int *scancode);
// Forgets the characters typed so far.
void vgamepad_forget_typed();
void vgamepad_reset_key(uint32_t mask);
void vgamepad_reset();
void vgamepad_init();
int32_t vgamepad_listen();
