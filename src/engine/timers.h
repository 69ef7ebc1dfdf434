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

// The window title bps_1 shows, written into buf (260 bytes is enough).
void mwk_title_text(char *buf, size_t size, uint32_t fps, int statistics, uint32_t tris,
                    uint32_t dropped);
