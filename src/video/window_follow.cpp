// The window as the desktop sizes it: any size from 320 x 240 up, followed
// at once, and the switch between the window and full screen. Full screen at
// run time is the same window over the whole screen, so the OpenGL context,
// its textures and the glyph atlas's texture stay; only what hangs on the
// size is made anew.
#include <algorithm>

#include "engine/log.h"
#include "engine/system.h"
#include "engine/window.h"
#include "video/video.h"
#include "video/view.h"

namespace {

struct window_follow_record {
    int full;            // shown full screen now
    int mode_switched;   // that full screen is a video mode of its own
    int x, y;            // the window to go back to from full screen
    int width, height;
};
window_follow_record follow;

void take_size(int width, int height)
{
    mwk_view_set(width, height);
    mwk_view_perspective();
}

}  // namespace

mwk_window_size mwk_window_fit(int width, int height, int area_width, int area_height)
{
    if (width <= area_width && height <= area_height)
        return {width, height};
    // The smaller of the two factors, in integers: width * area_height
    // against height * area_width says which side binds.
    const long long w = width, h = height;
    mwk_window_size fit{};
    if (w * area_height > h * area_width) {
        fit.width = area_width;
        fit.height = static_cast<int>(h * area_width / w);
    } else {
        fit.height = area_height;
        fit.width = static_cast<int>(w * area_height / h);
    }
    fit.width = std::max(fit.width, 1);
    fit.height = std::max(fit.height, 1);
    return fit;
}

void mwk_video_window_start(const mwk_settings *s, int full, int mode_switched)
{
    follow = window_follow_record{full, mode_switched, 0, 0, s->width, s->height};
    int area_w = 0, area_h = 0;
    if (full && mwk_window_work_area(&area_w, &area_h)) {
        // The window that Alt+Enter leads back to fits the desktop too.
        const mwk_window_size fit = mwk_window_fit(s->width, s->height, area_w, area_h);
        follow.width = fit.width;
        follow.height = fit.height;
    }
    mwk_window_allow_resize(MWK_WINDOW_MIN_WIDTH, MWK_WINDOW_MIN_HEIGHT);
    mwk_window_watch(mwk_view.width, mwk_view.height);
}

int mwk_video_follow_window(void (*view_changed)())
{
    mwk_window_state state{};
    if (mwk_window_poll(&state)) {
        take_size(state.width, state.height);
        if (!follow.full && mwk_system.settings) {
            mwk_system.settings->width = state.width;
            mwk_system.settings->height = state.height;
        }
        if (view_changed)
            view_changed();
    }
    if (!follow.full) {
        follow.x = state.x;
        follow.y = state.y;
        follow.width = state.width;
        follow.height = state.height;
    }
    return mwk_window_standing(&state);
}

void mwk_video_toggle_full_screen()
{
    if (follow.mode_switched) {
        // Leaving a video mode of its own means a new window and context.
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG,
                "Full screen in a video mode of its own: switching to a window needs a restart");
        return;
    }
    follow.full = !follow.full;
    if (follow.full)
        mwk_window_fill_screen();
    else
        mwk_window_leave_full_screen(follow.x, follow.y, follow.width, follow.height);
}

int mwk_video_full_screen() { return follow.full; }
