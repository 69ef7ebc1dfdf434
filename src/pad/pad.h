// The controllers: SDL's game controllers, plugged in and out at any time,
// feeding the virtual gamepad's ten buttons beside the keyboard. SDL runs
// only its joystick, game-controller and event parts here: Allegro keeps the
// window, the keyboard, the timers, the sound and the signals.
#pragma once

#include <cstdint>

// Subsystem 7 (engine/system.h): started after the keyboard, stopped before it.
void pad_register_subsystem();

// Once a pass, from the virtual gamepad's poll: the controllers that came
// and went (logged; vgamepad.pad_lost for one that went), then the ten
// buttons pressed on any of them since the last call.
uint32_t pad_poll();

// For the controls screen's capture, which polls nothing else: the
// controllers polled as above, and the controller button pressed anew in
// that poll (held directions do not repeat here), or MWK_PAD_NONE.
int32_t pad_listen();
