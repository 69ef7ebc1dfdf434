// The keyboard of the name entry: letters, digits and space type, Backspace
// erases, Enter accepts, beside the on-screen grid and its buttons.
#include "flow/name_keys.h"

#include <allegro.h>

#include "input/vgamepad.h"

namespace {

// The buttons the grid answers to; a key bound to one of them is that
// button while the grid is in use.
const int GRID_BUTTONS[] = {0, 1, 2, 3, 6, 7};  // Up, Down, Left, Right, Ok, Cancel

bool grid_button_key(int scancode, const int32_t *controls)
{
    if (!controls)
        return false;
    for (int b : GRID_BUTTONS)
        if (controls[b] == (VGAMEPAD_KEYBOARD | scancode))
            return true;
    return false;
}

// What a key does when it types, or NONE for a key that never types.
name_key key_meaning(int scancode)
{
    if (scancode >= KEY_A && scancode <= KEY_Z)
        return {NAME_KEY_CHAR, static_cast<char>('A' + scancode - KEY_A)};
    if (scancode >= KEY_0 && scancode <= KEY_9)
        return {NAME_KEY_CHAR, static_cast<char>('0' + scancode - KEY_0)};
    if (scancode >= KEY_0_PAD && scancode <= KEY_9_PAD)
        return {NAME_KEY_CHAR, static_cast<char>('0' + scancode - KEY_0_PAD)};
    if (scancode == KEY_SPACE)
        return {NAME_KEY_CHAR, ' '};
    if (scancode == KEY_BACKSPACE)
        return {NAME_KEY_ERASE, 0};
    if (scancode == KEY_ENTER || scancode == KEY_ENTER_PAD)
        return {NAME_KEY_ACCEPT, 0};
    return {NAME_KEY_NONE, 0};
}

}  // namespace

name_key name_entry_take_key(bool typing, const int32_t *controls)
{
    for (int scancode = 1; scancode < KEY_MAX; ++scancode) {
        const name_key k = key_meaning(scancode);
        if (k.action == NAME_KEY_NONE)
            continue;
        // While typing, the keys that type are the keyboard's; on the grid,
        // those bound to its buttons are the buttons, and Enter only accepts
        // when it is no button there either.
        const bool types = k.action != NAME_KEY_ACCEPT;
        if ((!typing || !types) && grid_button_key(scancode, controls))
            continue;
        // Taken once, as the gamepad takes its keys; a tap that came and
        // went between two passes counts as well.
        if (vgamepad_take_key(scancode))
            return k;
    }
    return {NAME_KEY_NONE, 0};
}
