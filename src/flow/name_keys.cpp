// The keyboard of the name entry: the letters of the keyboard's layout,
// digits and space type, Backspace erases, Enter accepts, beside the
// on-screen grid and its buttons. Each press comes with the character the
// keyboard's layout gave it (input/vgamepad.h keeps them as typed).
#include "flow/name_keys.h"

#include <allegro.h>

#include "frontend/name_letters.h"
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

// What a press does: by its key for the keys that edit (and for the keypad's
// digits, whatever Num Lock says), else by the character it typed.
name_key key_meaning(int scancode, int typed)
{
    if (scancode == KEY_BACKSPACE)
        return {NAME_KEY_ERASE, 0};
    if (scancode == KEY_ENTER || scancode == KEY_ENTER_PAD)
        return {NAME_KEY_ACCEPT, 0};
    if (scancode >= KEY_0_PAD && scancode <= KEY_9_PAD)
        return {NAME_KEY_CHAR, '0' + scancode - KEY_0_PAD};
    if (scancode == KEY_SPACE)
        return {NAME_KEY_CHAR, ' '};
    const int code = typed > 0 ? zk_name_char(typed) : 0;
    return {code ? NAME_KEY_CHAR : NAME_KEY_NONE, code};
}

}  // namespace

void name_entry_forget_keys() { vgamepad_forget_typed(); }

name_key name_entry_take_key(bool typing, const int32_t *controls)
{
    int scancode = 0;
    for (int typed = vgamepad_take_typed(&scancode); typed >= 0; typed = vgamepad_take_typed(&scancode)) {
        const name_key k = key_meaning(scancode, typed);
        if (k.action == NAME_KEY_NONE)
            continue;
        // While typing, the keys that type are the keyboard's; on the grid,
        // those bound to its buttons are the buttons, and Enter only accepts
        // when it is no button there either.
        const bool types = k.action != NAME_KEY_ACCEPT;
        if ((!typing || !types) && grid_button_key(scancode, controls))
            continue;
        // The press is the keyboard's: the gamepad must not read it too.
        vgamepad_take_key(scancode);
        return k;
    }
    return {NAME_KEY_NONE, 0};
}
