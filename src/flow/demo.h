// The demo behind the title: after DEMO_IDLE_STEPS logic steps without a key
// on the title or the main menu, a recorded game is watched, one of the
// shipped demos (replays/ in the data folder) or of the hall of fame's, each
// in turn. Any key ends it and returns to where the player was.
#pragma once

#include <cstdint>

enum { DEMO_IDLE_STEPS = 30 * 60 };

// One logic step of the title or the main menu, after its poll: counts the
// steps without a key (any key, bound or not, starts the count again).
// `waiting`: the screen waits for the player (the title, the main menu at
// rest); elsewhere the count starts again.
void demo_idle_step(int waiting);
// Starts the demo when its time has come: 1 when a replay is now watched.
int demo_start_if_due(int8_t from_state);
