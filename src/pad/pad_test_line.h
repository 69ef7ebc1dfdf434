// The lines of the test-only controller input (pad_test_input.h): what one
// line asks of the virtual controller. Pure, so that any line can be tried.
#pragma once

#include <cstdint>
#include <string>

enum pad_test_kind : uint8_t {
    PAD_TEST_NOTHING,  // an empty line or a comment ('#')
    PAD_TEST_BAD,      // a line that asks for nothing this input knows
    PAD_TEST_ATTACH,   // "attach [xbox|playstation|nintendo]"
    PAD_TEST_DETACH,   // "detach"
    PAD_TEST_PRESS,    // "press BUTTON": down, and up again a few polls later; one press at a time
    PAD_TEST_DOWN,     // "down BUTTON"
    PAD_TEST_UP,       // "up BUTTON"
    PAD_TEST_AXIS,     // "axis AXIS VALUE", VALUE -32768 .. 32767
};

struct pad_test_line {
    pad_test_kind kind = PAD_TEST_NOTHING;
    uint8_t family = 0;   // PAD_FAMILY_* of an attach
    int32_t button = -1;  // PAD_BUTTON_* of press, down and up (A .. D-pad right)
    int32_t axis = -1;    // 0 left x, 1 left y, 2 right x, 3 right y, 4 left trigger, 5 right trigger
    int32_t value = 0;
};

// Button and axis names are the mapping strings' ("a", "leftshoulder",
// "dpup", "leftx", "righttrigger"), in any case.
pad_test_line pad_test_parse(const std::string &line);
