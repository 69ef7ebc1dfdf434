#include "flow/flow.h"
#include "input/vgamepad.h"

int flow_pressed(uint32_t mask) { return (vgamepad.state & mask) != 0; }

void flow_release(uint32_t mask) { vgamepad_reset_key(mask); }
