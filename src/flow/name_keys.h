// Keys of the keyboard in the name entry of the hall of fame.
#pragma once

#include <cstdint>

enum name_key_action { NAME_KEY_NONE, NAME_KEY_CHAR, NAME_KEY_ERASE, NAME_KEY_ACCEPT };

struct name_key {
    name_key_action action;
    char c;  // NAME_KEY_CHAR: 'A' .. 'Z', '0' .. '9' or ' '
};

// Takes the lowest-numbered key down now that acts in the name entry and
// marks it up in Allegro's key state, so that one press acts once; NONE
// when there is none. `typing`: the player is typing (the grid shows no
// selection), and then letters, digits, Space and Backspace type whatever
// button they are bound to. On the grid, a key bound to one of its buttons
// (Up, Down, Left, Right, Ok, Cancel, from `controls`) is left to the
// gamepad. Enter accepts unless it is one of those buttons.
name_key name_entry_take_key(bool typing, const int32_t *controls);
