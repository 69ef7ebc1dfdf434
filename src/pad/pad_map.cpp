/*
 * Turns one reading of the controllers into game input in steps: axes become button bits, held
 * buttons become presses, and presses become control bits through the player's bindings. What must
 * survive between polls lives in the caller's repeat record, and pad_map_capture edits the binding
 * array in place.
 */
#include "pad/pad_map.h"

namespace {

// The D-pad's directions in the order of the repeat record.
const int32_t DIRECTIONS[4] = {PAD_BUTTON_DPAD_UP, PAD_BUTTON_DPAD_DOWN, PAD_BUTTON_DPAD_LEFT,
                               PAD_BUTTON_DPAD_RIGHT};

bool beyond(int32_t value, int32_t zone) { return value > zone || value < -zone; }

// Wrapping time: `a` is at or after `b` when less than half the range lies between.
bool reached(uint32_t now, uint32_t when) { return static_cast<int32_t>(now - when) >= 0; }

}  // namespace

pad_buttons pad_map_axes(const pad_axes &axes, int32_t dead_zone)
{
    pad_buttons held = 0;
    if (beyond(axes.left_y, dead_zone))
        held |= pad_bit(axes.left_y < 0 ? PAD_BUTTON_DPAD_UP : PAD_BUTTON_DPAD_DOWN);
    if (beyond(axes.left_x, dead_zone))
        held |= pad_bit(axes.left_x < 0 ? PAD_BUTTON_DPAD_LEFT : PAD_BUTTON_DPAD_RIGHT);
    if (beyond(axes.right_x, dead_zone))
        held |= pad_bit(axes.right_x < 0 ? PAD_BUTTON_LT : PAD_BUTTON_RT);
    if (axes.left_trigger >= PAD_TRIGGER_PULL)
        held |= pad_bit(PAD_BUTTON_LT);
    if (axes.right_trigger >= PAD_TRIGGER_PULL)
        held |= pad_bit(PAD_BUTTON_RT);
    return held;
}

// With a direction newly down at 1000 ms, this reports a press and sets the repeat for 1660; a
// call at 1670 reports another and sets 1710. The next time counts from the call, so a late poll
// causes no burst.
pad_buttons pad_repeat_presses(pad_repeat_record &record, pad_buttons held, uint32_t now_ms)
{
    pad_buttons pressed = held & ~record.held;
    for (int d = 0; d < 4; ++d) {
        const pad_buttons bit = pad_bit(DIRECTIONS[d]);
        if (!(held & bit))
            continue;
        // A new press restarts the delay without looking at next_ms, which may still hold a time
        // from an earlier hold.
        if (pressed & bit) {
            record.next_ms[d] = now_ms + PAD_REPEAT_DELAY_MS;
        } else if (reached(now_ms, record.next_ms[d])) {
            pressed |= bit;
            record.next_ms[d] = now_ms + PAD_REPEAT_EVERY_MS;
        }
    }
    record.held = held;
    return pressed;
}

uint32_t pad_map_controls(const int32_t *pad, pad_buttons pressed)
{
    uint32_t controls = 0;
    bool start_bound = false;
    for (int i = 0; i < MWK_CONTROL_COUNT; ++i) {
        // pad_bit gives 0 for a code outside the button range, so such a binding never matches.
        if (pressed & pad_bit(pad[i]))
            controls |= 1u << i;
        start_bound = start_bound || pad[i] == PAD_BUTTON_START;
    }
    if (!start_bound && (pressed & pad_bit(PAD_BUTTON_START)))
        controls |= 1u << 7;  // Cancel
    return controls;
}

int pad_map_capture(int32_t *pad, int control, int32_t button)
{
    if (control < 0 || control >= MWK_CONTROL_COUNT || button < 0 || button >= PAD_BUTTONS)
        return 0;
    for (int i = 0; i < control; ++i)
        if (pad[i] == button)
            return 0;
    // The swap reads pad[control] before it is overwritten below: with bindings 3, 5, 7, giving 7
    // to control 0 leaves 7, 5, 3.
    for (int i = control + 1; i < MWK_CONTROL_COUNT; ++i)
        if (pad[i] == button)
            pad[i] = pad[control];
    pad[control] = button;
    return 1;
}

int32_t pad_first_button(pad_buttons set)
{
    for (int32_t b = 0; b < PAD_BUTTONS; ++b)
        if (set & pad_bit(b))
            return b;
    return MWK_PAD_NONE;
}
