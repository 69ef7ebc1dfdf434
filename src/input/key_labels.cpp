// Names of Allegro's key codes as the controls screen prints them, indexed by
// this Allegro's own codes: 103 to 114 are keys of other systems, and the
// modifier keys follow from 115.
#include "input/vgamepad.h"

const char *const key_labels[VGAMEPAD_KEY_CODES] = {
    nullptr,
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4",
    "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "ESC", "`", "-", "=", "Backspace", "Tab", "[", "]", "Enter", ":", "@", "#", "\\",
    "<", ">", "/", "Space", "Insert", "Delete", "Home", "End", "Page Up", "Page Down",
    "Left Arrow", "Right Arrow", "Up Arrow", "Down Arrow",
    "Keypad /", "Keypad *", "Keypad -", "Keypad +", "Keypad .", "Keypad Enter",
    "Print Screen", nullptr, "ABNT_C1", "Yen", "Kana", "CONVERT", "NOCONVERT", "AT",
    "Circumflex", "COLON2", "Kanji",
    "Keypad =", "Backquote", "Semicolon", "Command",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "Left Shift", "Right Shift", "Left Control", "Right Control", "Left Alt", "Alt Gr",
    "Left Windows Key", "Right Windows Key", "Windows Menu Key", "Scroll Lock", "Num Lock",
    "Caps Lock",
};
static_assert(sizeof key_labels / sizeof key_labels[0] == VGAMEPAD_KEY_CODES, "one name a key code");
