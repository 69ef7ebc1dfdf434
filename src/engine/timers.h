// The two rate callbacks of Allegro's timer thread, and the main loop's wait
// for the next tick.
#pragma once

#include <cstddef>
#include <cstdint>

enum : long {
    MWK_TIMER_1HZ = 1193181,   // Allegro timer units per second
    MWK_TIMER_60HZ = 19886,    // 1193181 / 60, rounded down
};

// The title's second is 60 ticks of the 60 Hz timer: bps_60 calls bps_1 at
// every 60th tick, so that a second never holds more than 60 ticks and a
// title that counts one frame per logic step never shows more than 60.
constexpr uint32_t MWK_TICKS_PER_SECOND = 60;

void bps_1();
void bps_60();
// The program's work on the timer thread (mwk_system_set_hooks sets them
// before the timers start): each 60 Hz tick, and the frame counts of the
// statistics title once a second.
void mwk_timers_set_hooks(void (*tick_60)(), void (*frame_counts)(uint32_t *tris, uint32_t *dropped));

// The window title bps_1 shows, written into buf (260 bytes is enough).
void mwk_title_text(char *buf, size_t size, uint32_t fps, int statistics, uint32_t tris,
                    uint32_t dropped);

// Counts a drawn frame for the second of the tick its logic step took: the
// value mwk_system.tick held (1 or 2, by the parity of the title's second it
// was raised in). A frame whose tick belongs to a second the title already
// shows is not counted again.
void mwk_timer_count_frame(uint8_t tick);

// Sleeps until the 60 Hz timer raises the tick, a quit is requested or
// `max_ms` milliseconds have passed, whichever comes first. Returns at once
// when the tick is already raised.
void mwk_timer_wait(int max_ms);
// Ends a wait at once. Async-signal-safe: the quit signals and the close
// button call it.
void mwk_timer_wake();
