#include "engine/timers.h"

#include <allegro.h>

#include <semaphore.h>
#include <atomic>
#include <time.h>

#include <cerrno>
#include <cstdio>

#include "engine/system.h"
#include "engine/window.h"

void mwk_title_text(char *buf, size_t size, uint32_t fps, int statistics, uint32_t tris,
                    uint32_t dropped)
{
    if (!statistics) {
        std::snprintf(buf, size, MWK_PRODUCT_NAME " - FPS: %d", static_cast<int>(fps));
        return;
    }
    // The share of culled triangles among all considered; a frame that
    // considered none shows 0.00 rather than a division of zero by zero.
    const double considered = static_cast<double>(tris) + dropped;
    // 300 tris with 100 dropped give (1 - 300 / 400) * 100 = 25.00.
    float efficiency = considered > 0.0 ? static_cast<float>((1.0 - tris / considered) * 100.0) : 0.0f;
    std::snprintf(buf, size,
                  MWK_PRODUCT_NAME " - FPS: %d - Tris: %d - Dropped: %d - Efficiency: %.2f%%",
                  static_cast<int>(fps), static_cast<int>(tris), static_cast<int>(dropped),
                  static_cast<double>(efficiency));
}

namespace {
void (*tick_hook)();
void (*counts_hook)(uint32_t *, uint32_t *);

// Posted by every tick (and by a quit request); the main loop sleeps on it.
// A semaphore, since sem_post may be called from a signal handler.
struct tick_semaphore {
    sem_t sem;
    tick_semaphore() { sem_init(&sem, 0, 0); }
} tick_wake;

uint32_t ticks_in_second;  // timer thread only

// The frames of the current second (low half) and which second that is
// (high half), changed together so that a frame drawn as the second turns
// counts in exactly one of the two. Only bps_1 changes the second.
std::atomic<uint64_t> second_frames{0};

uint32_t current_second() { return static_cast<uint32_t>(second_frames.load() >> 32); }
uint64_t frames_of(uint32_t second, uint32_t frames) { return (static_cast<uint64_t>(second) << 32) | frames; }
}  // namespace

void mwk_timers_set_hooks(void (*tick_60)(), void (*frame_counts)(uint32_t *, uint32_t *))
{
    tick_hook = tick_60;
    counts_hook = frame_counts;
}

void mwk_timer_count_frame(uint8_t tick)
{
    const uint64_t parity = (tick - 1u) & 1u;
    uint64_t now = second_frames.load();
    while (((now >> 32) & 1u) == parity && !second_frames.compare_exchange_weak(now, now + 1)) {
    }
    mwk_system.frames++;
}

void bps_1()
{
    const uint64_t ended = second_frames.exchange(frames_of(current_second() + 1, 0));
    mwk_system.frames = 0;
    mwk_system.fps = static_cast<uint32_t>(ended & 0xFFFFFFFFu);
    const mwk_settings *s = mwk_system.settings;
    uint32_t tris = 0, dropped = 0;
    if (counts_hook)
        counts_hook(&tris, &dropped);
    char title[260];
    mwk_title_text(title, sizeof title, mwk_system.fps, s ? s->statistics : 0, tris, dropped);
    mwk_window_title(title);
}
END_OF_FUNCTION(bps_1)

void bps_60()
{
    // The second turns before this tick is raised: its step is the first of
    // the new second.
    if (++ticks_in_second >= MWK_TICKS_PER_SECOND) {
        ticks_in_second = 0;
        bps_1();
    }
    mwk_system.tick = static_cast<uint8_t>(1 + (current_second() & 1u));
    if (tick_hook)
        tick_hook();
    mwk_timer_wake();
}
END_OF_FUNCTION(bps_60)

void mwk_timer_wake()
{
    // One pending post is enough to end a wait; more would only make the
    // next waits return early.
    int pending = 0;
    if (sem_getvalue(&tick_wake.sem, &pending) == 0 && pending > 0)
        return;
    sem_post(&tick_wake.sem);
}

void mwk_timer_wait(int max_ms)
{
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_nsec += static_cast<long>(max_ms) * 1000000L;
    until.tv_sec += until.tv_nsec / 1000000000L;
    until.tv_nsec %= 1000000000L;
    while (mwk_system.tick.load() == 0 && !mwk_quit_requested()) {
        if (sem_clockwait(&tick_wake.sem, CLOCK_MONOTONIC, &until) != 0 && errno == ETIMEDOUT)
            return;
    }
}
