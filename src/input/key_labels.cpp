// Names of Allegro's key codes as the controls screen prints them, indexed by
// this Allegro's own codes: 103 to 114 are keys of other systems, and the
// modifier keys follow from 115. The names of words are marked for the
// catalogues; the screens show them translated.
#include "input/vgamepad.h"
#include "lang/lang.h"

const char *const key_labels[VGAMEPAD_KEY_CODES] = {
    nullptr,
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    LANG_N("Keypad 0"), LANG_N("Keypad 1"), LANG_N("Keypad 2"), LANG_N("Keypad 3"), LANG_N("Keypad 4"),
    LANG_N("Keypad 5"), LANG_N("Keypad 6"), LANG_N("Keypad 7"), LANG_N("Keypad 8"), LANG_N("Keypad 9"),
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "ESC", "`", "-", "=", LANG_N("Backspace"), LANG_N("Tab"), "[", "]", LANG_N("Enter"), ":", "@", "#", "\\",
    "<", ">", "/", LANG_N("Space"), LANG_N("Insert"), LANG_N("Delete"), LANG_N("Home"), LANG_N("End"), LANG_N("Page Up"), LANG_N("Page Down"),
    LANG_N("Left Arrow"), LANG_N("Right Arrow"), LANG_N("Up Arrow"), LANG_N("Down Arrow"),
    LANG_N("Keypad /"), LANG_N("Keypad *"), LANG_N("Keypad -"), LANG_N("Keypad +"), LANG_N("Keypad ."), LANG_N("Keypad Enter"),
    LANG_N("Print Screen"), nullptr, "ABNT_C1", "Yen", "Kana", "CONVERT", "NOCONVERT", "AT",
    LANG_N("Circumflex"), "COLON2", "Kanji",
    LANG_N("Keypad ="), LANG_N("Backquote"), LANG_N("Semicolon"), LANG_N("Command"),
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    LANG_N("Left Shift"), LANG_N("Right Shift"), LANG_N("Left Control"), LANG_N("Right Control"), LANG_N("Left Alt"), LANG_N("Alt Gr"),
    LANG_N("Left Windows Key"), LANG_N("Right Windows Key"), LANG_N("Windows Menu Key"), LANG_N("Scroll Lock"), LANG_N("Num Lock"),
    LANG_N("Caps Lock"),
};
static_assert(sizeof key_labels / sizeof key_labels[0] == VGAMEPAD_KEY_CODES, "one name a key code");
