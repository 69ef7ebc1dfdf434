/*
 * Once a second bps_1 turns the frame counter into the frame rate and shows it in the window
 * title, while bps_60 raises the tick flag. Both share atomic fields of mwk_system with the rest
 * of the program. The two hooks may be null and are then skipped.
 */
#include "engine/timers.h"

#include <allegro.h>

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
}  // namespace

void mwk_timers_set_hooks(void (*tick_60)(), void (*frame_counts)(uint32_t *, uint32_t *))
{
    tick_hook = tick_60;
    counts_hook = frame_counts;
}

void bps_1()
{
    // Reading and zeroing in one atomic step keeps a frame counted meanwhile from being lost.
    mwk_system.fps = mwk_system.frames.exchange(0);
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
    // A flag, not a count: ticks that pass before it is cleared merge into one.
    mwk_system.tick = 1;
    if (tick_hook)
        tick_hook();
}
END_OF_FUNCTION(bps_60)
