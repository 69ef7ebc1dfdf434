// The two rate callbacks of Allegro's timer thread.
#pragma once

#include <cstddef>
#include <cstdint>

enum : long {
    MWK_TIMER_1HZ = 1193181,   // Allegro timer units per second
    MWK_TIMER_60HZ = 19886,    // 1193181 / 60, rounded down
};

void bps_1();
void bps_60();
// The program's work on the timer thread (mwk_system_set_hooks sets them
// before the timers start): each 60 Hz tick, and the frame counts of the
// statistics title once a second.
void mwk_timers_set_hooks(void (*tick_60)(), void (*frame_counts)(uint32_t *tris, uint32_t *dropped));

// The window title bps_1 shows, written into buf (260 bytes is enough).
void mwk_title_text(char *buf, size_t size, uint32_t fps, int statistics, uint32_t tris,
                    uint32_t dropped);
