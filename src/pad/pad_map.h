// From the controllers' buttons and sticks to the ten buttons of the virtual
// gamepad: the dead zone of the sticks, the repeat of a held direction, the
// bindings of the [Gamepad] settings and a new binding taken on the controls
// screen. Pure: nothing here reads a device or a clock.
#pragma once

#include <cstdint>

#include "engine/settings.h"
#include "input/pad_buttons.h"

// A set of controller buttons: bit b for button b (PAD_BUTTON_*).
using pad_buttons = uint32_t;
constexpr pad_buttons pad_bit(int32_t button) { return button >= 0 && button < PAD_BUTTONS ? 1u << button : 0u; }

// The axes as a controller reports them: sticks -32768 .. 32767 (y grows
// downwards), triggers 0 .. 32767.
struct pad_axes {
    int16_t left_x, left_y, right_x, right_y, left_trigger, right_trigger;
};

enum : int32_t {
    PAD_DEAD_ZONE = 8000,       // of 32767: a stick at rest drifts well inside it
    PAD_TRIGGER_PULL = 16384,   // a trigger counts as a button from half way
    PAD_REPEAT_DELAY_MS = 660,  // a held direction repeats as a held arrow key
    PAD_REPEAT_EVERY_MS = 40,   // does under X: after 660 ms, 25 times a second
};

// The buttons the sticks and triggers stand for: the left stick is the
// D-pad; the right stick's sideways push and the triggers are LT and RT.
// A stick counts only beyond `dead_zone` from its centre, on each axis.
pad_buttons pad_map_axes(const pad_axes &axes, int32_t dead_zone);

// Turns the buttons held now into presses: a button is pressed once when it
// goes down; a D-pad direction held on repeats after the delay and then at
// the rate above (one press a call at most, however late the call).
struct pad_repeat_record {
    pad_buttons held = 0;
    uint32_t next_ms[4] = {};  // when each held direction repeats next
};
pad_buttons pad_repeat_presses(pad_repeat_record &record, pad_buttons held, uint32_t now_ms);

// The virtual gamepad's ten buttons (bit i for control i) pressed by the
// controller buttons `pressed`, bound as `pad` (the settings' codes). Start,
// when no control has it, is Cancel: the pause in play.
uint32_t pad_map_controls(const int32_t *pad, pad_buttons pressed);

// The capture of the controls screen: control `control` takes `button`,
// unless one of the controls captured before it (0 .. control - 1) has it
// already: 0, refused. A later control that had the button takes the
// captured control's old one, so that no button ever means two controls.
int pad_map_capture(int32_t *pad, int control, int32_t button);

// The lowest-numbered button of a set, or MWK_PAD_NONE for none.
int32_t pad_first_button(pad_buttons set);
