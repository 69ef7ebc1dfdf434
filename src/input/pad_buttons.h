// The controller buttons a control can be bound to ([Gamepad] of the
// settings), and what the screens call them. The numbers of the buttons are
// the game controllers' standard ones (face buttons, Back, Guide, Start, the
// sticks' clicks, the shoulders, the D-pad, and the extras of newer pads);
// the two triggers follow as buttons of their own.
#pragma once

#include <cstdint>

#include "engine/settings.h"

enum : int32_t {
    PAD_BUTTON_A = 0,
    PAD_BUTTON_B = 1,
    PAD_BUTTON_X = 2,
    PAD_BUTTON_Y = 3,
    PAD_BUTTON_BACK = 4,
    PAD_BUTTON_GUIDE = 5,
    PAD_BUTTON_START = 6,
    PAD_BUTTON_LEFTSTICK = 7,
    PAD_BUTTON_RIGHTSTICK = 8,
    PAD_BUTTON_LB = 9,
    PAD_BUTTON_RB = 10,
    PAD_BUTTON_DPAD_UP = 11,
    PAD_BUTTON_DPAD_DOWN = 12,
    PAD_BUTTON_DPAD_LEFT = 13,
    PAD_BUTTON_DPAD_RIGHT = 14,
    PAD_BUTTON_MISC = 15,      // share, capture, microphone
    PAD_BUTTON_PADDLE1 = 16,   // .. PADDLE4 = 19
    PAD_BUTTON_TOUCHPAD = 20,
    PAD_BUTTON_LT = 21,        // the left trigger pulled past half way
    PAD_BUTTON_RT = 22,
    PAD_BUTTONS = 23,
};
static_assert(static_cast<int32_t>(PAD_BUTTONS) == static_cast<int32_t>(MWK_PAD_INPUTS), "the settings know every button");

// The button families whose face buttons have names of their own.
enum : uint8_t {
    PAD_FAMILY_XBOX = 0,         // A B X Y, LB RB, LT RT, START BACK: also every pad SDL knows no family of
    PAD_FAMILY_PLAYSTATION = 1,  // CROSS CIRCLE SQUARE TRIANGLE, L1 R1, L2 R2, OPTIONS SHARE
    PAD_FAMILY_NINTENDO = 2,     // the letters as printed, L R, ZL ZR, + -
};

// What the screens call `button` on a pad of `family` ("A", "LB", "CROSS"),
// or nullptr for MWK_PAD_NONE and numbers that are no button.
const char *pad_button_label(int32_t button, uint8_t family);
// Whether a label of pad_button_label is a word of the screens' language
// ("D-PAD UP", "L.STICK") rather than a marking printed on the pad ("A",
// "CROSS", "L1", "ZL", "START"), which stays as it is.
bool pad_button_label_is_word(const char *label);
