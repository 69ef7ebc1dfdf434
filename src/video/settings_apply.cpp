// Turning the requested settings into the active ones: validation, AllegroGL,
// the video mode with its four attempts, and the OpenGL state.
#include <allegro.h>
#include <alleggl.h>

#include <cstdlib>
#include <vector>

#include "audio/musica.h"
#include "engine/display.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "video/video.h"
#include "engine/system.h"
#include "video/view.h"
#include "engine/window.h"
#include "input/vgamepad.h"

int mwk_settings_video_modestr(uint8_t, uint8_t fullscreen)
{
    if (fullscreen == 0) {
        allegro_gl_set(AGL_WINDOWED, TRUE);
        return GFX_OPENGL_WINDOWED;
    }
    allegro_gl_set(AGL_WINDOWED, FALSE);
    return GFX_OPENGL;
}

void mwk_color_depth(uint8_t, uint8_t depth)
{
    set_color_depth(depth);
    allegro_gl_set(AGL_COLOR_DEPTH, depth);
    allegro_gl_set(AGL_Z_DEPTH, depth);
}

namespace {

mwk_desktop read_desktop()
{
    mwk_desktop d{};
    d.depth = desktop_color_depth();
    d.ok = get_desktop_resolution(&d.width, &d.height) == 0;
    return d;
}

int swap_depth(int depth) { return depth == 16 ? 32 : 16; }

// The full screen of this start, worked out once the OpenGL driver can list
// the modes of the display; `filled` is 1 once a window was opened to cover
// the screen.
struct full_screen_record {
    mwk_full_screen plan;
    int filled;
};
full_screen_record full_screen;

void plan_full_screen(const mwk_settings *s, const mwk_desktop *desktop)
{
    std::vector<mwk_screen_mode> modes;
    if (GFX_MODE_LIST *list = get_gfx_mode_list(GFX_OPENGL_FULLSCREEN)) {
        for (int i = 0; i < list->num_modes; i++)
            modes.push_back({list->mode[i].width, list->mode[i].height});
        destroy_gfx_mode_list(list);
    }
    full_screen.plan = mwk_full_screen_plan(s->width, s->height, desktop, modes.data(),
                                            static_cast<int>(modes.size()));
    full_screen.filled = 0;
    if (s->fullscreen && full_screen.plan.fill &&
        (s->width != full_screen.plan.width || s->height != full_screen.plan.height))
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG,
                "Full screen %d x %d is no mode of the display, using the desktop's %d x %d",
                s->width, s->height, full_screen.plan.width, full_screen.plan.height);
}

// An attempt of the fall-back. Full screen without a change of mode is a
// window of the desktop's size that is then made to cover the screen.
int set_mode(int driver, const mwk_settings *s)
{
    mwk_color_depth(0, static_cast<uint8_t>(s->depth));
    const mwk_full_screen &plan = full_screen.plan;
    if (driver == GFX_OPENGL_WINDOWED || !plan.fill)
        return set_gfx_mode(driver, s->width, s->height, 0, 0);
    allegro_gl_set(AGL_WINDOWED, TRUE);
    const int result = set_gfx_mode(GFX_OPENGL_WINDOWED, plan.width, plan.height, 0, 0);
    allegro_gl_set(AGL_WINDOWED, FALSE);
    full_screen.filled = result == 0;
    return result;
}

// A window never opens larger than the desktop has room for.
void fit_window_to_desktop(mwk_settings *s)
{
    int area_w = 0, area_h = 0;
    if (s->fullscreen || !mwk_window_work_area(&area_w, &area_h))
        return;
    const mwk_window_size fit = mwk_window_fit(s->width, s->height, area_w, area_h);
    if (fit.width == s->width && fit.height == s->height)
        return;
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG,
            "Window %d x %d does not fit the desktop's work area %d x %d, opening %d x %d", s->width,
            s->height, area_w, area_h, fit.width, fit.height);
    s->width = fit.width;
    s->height = fit.height;
}

void log_failed_mode(const char *format, const mwk_settings *s)
{
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, format, s->width, s->height, s->depth, s->fullscreen);
}

}  // namespace

mwk_full_screen mwk_full_screen_plan(int width, int height, const mwk_desktop *desktop,
                                     const mwk_screen_mode *modes, int mode_count)
{
    if (!desktop->ok)
        return {width, height, 0};
    const bool desktop_size = width == desktop->width && height == desktop->height;
    for (int i = 0; i < mode_count && !desktop_size; i++)
        if (modes[i].width == width && modes[i].height == height)
            return {width, height, 0};
    return {desktop->width, desktop->height, 1};
}

// The configured mode, the other depth, the other window mode, then both
// swapped. The record keeps the depth and mode of the attempt that worked.
void mwk_video_mode_fallback(mwk_settings *s, mwk_mode_attempt try_mode)
{
    const int configured_depth = s->depth;
    int driver = mwk_settings_video_modestr(0, static_cast<uint8_t>(s->fullscreen));
    if (try_mode(driver, s) == 0)
        return;
    log_failed_mode("Failed to set initial mode %d x %d x %d (%d), now swapping bit depths & mode", s);

    s->depth = swap_depth(s->depth);
    if (try_mode(driver, s) == 0)
        return;
    log_failed_mode("Failed to set 1/3 goosehunt mode %d x %d x %d (%d)", s);

    s->fullscreen = s->fullscreen ? 0 : 1;
    driver = mwk_settings_video_modestr(0, static_cast<uint8_t>(s->fullscreen));
    s->depth = configured_depth;
    if (try_mode(driver, s) == 0)
        return;
    log_failed_mode("Failed to set 2/3 goosehunt mode %d x %d x %d (%d)", s);

    s->depth = swap_depth(s->depth);
    if (try_mode(driver, s) == 0)
        return;
    log_failed_mode("Failed to set 3/3 goosehunt mode %d x %d x %d (%d)", s);
    mwk_display_report_failure();
    mwk_log(MWK_LOG_FATAL, MWK_NODEBUG, "Unable to set a video mode");
}

void mwk_opengl_state()
{
    static const GLfloat fog_black[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    // The drawing area is the whole screen of the mode that was set.
    mwk_view_set(SCREEN_W, SCREEN_H);
    mwk_view_perspective();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearDepth(600.0);  // clamped to 1.0 by OpenGL

    glClearColor(131.0f / 255.0f, 146.0f / 255.0f, 154.0f / 255.0f, 0.0f);

    glHint(GL_FOG_HINT, GL_NICEST);
    glFogfv(GL_FOG_COLOR, fog_black);

    glEnable(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // Fog is set up here but switched on and off by the screens.
    glFogfv(GL_FOG_COLOR, fog_black);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_DENSITY, 2.0f);
    glFogf(GL_FOG_START, 550.0f);
    glFogf(GL_FOG_END, 600.0f);
}

void mwk_settings_apply(const mwk_settings *from)
{
    if (!from) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Invalid configuration, could not apply");
        return;
    }
    mwk_settings *s = static_cast<mwk_settings *>(std::malloc(sizeof(mwk_settings)));
    if (!s)
        return;
    mwk_settings_copy(from, s);

    const mwk_desktop desktop = read_desktop();
    mwk_settings_validate(s, &desktop);

    allegro_gl_clear_settings();
    allegro_gl_set(AGL_DOUBLEBUFFER, 1);
    allegro_gl_set(AGL_RENDERMETHOD, 1);
    vgamepad_set(s->controls);

    if (mwk_system_install(MWK_SUBSYS_OPENGL) == 0) {
        std::free(s);
        mwk_display_report_failure();
        mwk_log(MWK_LOG_FATAL, MWK_NODEBUG, "Failed to initialize OpenGL");
        return;
    }
    plan_full_screen(s, &desktop);
    fit_window_to_desktop(s);
    mwk_window_name_class();
    mwk_video_mode_fallback(s, set_mode);
    if (s->fullscreen && full_screen.filled)
        mwk_window_fill_screen();
    mwk_window_identify();
    mwk_opengl_state();
    mwk_video_window_start(s, s->fullscreen, s->fullscreen && !full_screen.filled);

    std::free(mwk_system.settings);
    mwk_system.settings = s;

    musica_system.volume[MUSICA_POOL_MUS] = static_cast<uint8_t>(s->music & 0xFF);
    musica_system.volume[MUSICA_POOL_SFX] = static_cast<uint8_t>(s->sfx & 0xFF);

    mwk_window_title(MWK_PRODUCT_NAME);
    vgamepad_init();
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Settings applied");
}
