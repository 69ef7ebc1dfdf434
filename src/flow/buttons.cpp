/*
 * Polls vgamepad, then tests the polled state by mask without polling again.
 */
#include "flow/flow.h"
#include "input/vgamepad.h"

uint32_t flow_read_buttons()
{
    vgamepad_poll();
    return vgamepad.state;
}

int flow_pressed(uint32_t mask) { return (vgamepad.state & mask) != 0; }

void flow_release(uint32_t mask) { vgamepad_reset_key(mask); }
