#include "input/pad_buttons.h"

#include <cstring>

#include "lang/lang.h"

namespace {

// The parts of a pad that carry no printed marking, named in words: marked
// for the translations (the screens look them up). The rest stay as the
// pad prints them.
const char *const WORDS[] = {
    LANG_N("L.STICK"),    LANG_N("R.STICK"),     LANG_N("D-PAD UP"), LANG_N("D-PAD DOWN"),
    LANG_N("D-PAD LEFT"), LANG_N("D-PAD RIGHT"), LANG_N("TOUCHPAD"),
};

// By button number; the families differ only in the face buttons, the
// shoulders, the triggers and Start and Back.
const char *const XBOX[PAD_BUTTONS] = {
    "A",       "B",        "X",        "Y",          "BACK",    "GUIDE",  "START",   "L.STICK",
    "R.STICK", "LB",       "RB",       "D-PAD UP",   "D-PAD DOWN", "D-PAD LEFT", "D-PAD RIGHT", "SHARE",
    "P1",      "P2",       "P3",       "P4",         "TOUCHPAD", "LT",    "RT",
};
const char *const PLAYSTATION[PAD_BUTTONS] = {
    "CROSS", "CIRCLE", "SQUARE", "TRIANGLE", "SHARE", "PS", "OPTIONS", "L3", "R3", "L1", "R1",
    nullptr, nullptr,  nullptr,  nullptr,    "MIC",   nullptr, nullptr, nullptr, nullptr, nullptr, "L2", "R2",
};
const char *const NINTENDO[PAD_BUTTONS] = {
    "A",  "B",  "X",  "Y",  "-",  "HOME", "+",  "L.STICK", "R.STICK", "L", "R",
    nullptr, nullptr, nullptr, nullptr, "CAPTURE", nullptr, nullptr, nullptr, nullptr, nullptr, "ZL", "ZR",
};

}  // namespace

const char *pad_button_label(int32_t button, uint8_t family)
{
    if (button < 0 || button >= PAD_BUTTONS)
        return nullptr;
    const char *const *table = family == PAD_FAMILY_PLAYSTATION ? PLAYSTATION
                               : family == PAD_FAMILY_NINTENDO  ? NINTENDO
                                                                : XBOX;
    return table[button] ? table[button] : XBOX[button];
}

bool pad_button_label_is_word(const char *label)
{
    if (!label)
        return false;
    for (const char *word : WORDS)
        if (std::strcmp(label, word) == 0)
            return true;
    return false;
}
