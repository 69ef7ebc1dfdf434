// Keys of the keyboard in the name entry of the hall of fame.
#pragma once

#include <cstdint>

enum name_key_action { NAME_KEY_NONE, NAME_KEY_CHAR, NAME_KEY_ERASE, NAME_KEY_ACCEPT };

struct name_key {
    name_key_action action;
    int code;  // NAME_KEY_CHAR: the character a name takes (zk_name_char): a capital, a digit or ' '
};

// Forgets the keys typed before the name entry opened.
void name_entry_forget_keys();
// Takes the next key typed, in the order typed, that acts in the name entry,
// and its press from Allegro's key state, so that one press acts once; NONE
// when there is none. The character is the one the keyboard's layout gives
// (an 'ü' on a German keyboard, Cyrillic on a Russian one), in capitals,
// where the hall of fame can show it; keys that type nothing a name takes
// are passed over. `typing`: the player is typing (the grid shows no
// selection), and then letters, digits, Space and Backspace type whatever
// button they are bound to. On the grid, a key bound to one of its buttons
// (Up, Down, Left, Right, Ok, Cancel, from `controls`) is left to the
// gamepad. Enter accepts unless it is one of those buttons.
name_key name_entry_take_key(bool typing, const int32_t *controls);
