// A test-only way into the controllers: with KESTRIX_TEST_PAD naming a file,
// the game attaches one virtual controller of SDL's and drives it by the
// lines appended to that file (pad_test_line.h: "attach", "press a",
// "axis leftx 20000", "detach"). It goes through the same game-controller
// path as a real pad; it can do nothing but press the virtual controller's
// buttons and move its axes. Without the variable it is off. Only the tests
// set it.
#pragma once

#define PAD_TEST_INPUT_VARIABLE "KESTRIX_TEST_PAD"

// Opens the file the variable names, if any; nothing happens without it.
void pad_test_input_open();
// Acts on the lines appended since the last call, before the controllers are read.
void pad_test_input_step();
void pad_test_input_close();
