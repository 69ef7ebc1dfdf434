// The drawn frame: its start and end, the fade curtain, and the few OpenGL
// state changes the states make. Nothing here runs when the flow is headless.
#include <allegro.h>
#include <alleggl.h>

#include "engine/system.h"
#include "engine/window.h"
#include "engine/timers.h"
#include "input/vgamepad.h"
#include "video/frame_stats.h"
#include "video/video.h"
#include "video/view.h"
#include "world/resources.h"
#include "flow/outputs.h"
#include "frontend/globals.h"
#include "world/camera.h"

void cyclestart()
{
    if (flow.headless)
        return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    vexil_cam_apply();
    zk_frame.tris = 0;
    zk_frame.dropped = 0;
}

void cycleend()
{
    if (flow.headless)
        return;
    zk_frame.tris_last = zk_frame.tris;
    zk_frame.dropped_last = zk_frame.dropped;
    allegro_gl_flip();
    // Counted for the title's second of the tick its step took.
    mwk_timer_count_frame(flow.step_tick);
}

void fade_curtain()
{
    if (flow.headless || !(fadea > 0.001f))
        return;
    glDisable(GL_DEPTH_TEST);
    mwk_view_ortho();
    // Adds fadea times the curtain colour to the whole picture.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_ONE);
    glDisable(GL_TEXTURE_2D);
    glColor4f(fader, fadeg, fadeb, 1.0f - fadea);
    const float l = mwk_view_left(), r = mwk_view_right(), b = mwk_view_bottom(), t = mwk_view_top();
    glBegin(GL_QUADS);
    glVertex3f(l, b, -1.01f);
    glVertex3f(l, t, -1.01f);
    glVertex3f(r, t, -1.01f);
    glVertex3f(r, b, -1.01f);
    glEnd();
    glDisable(GL_BLEND);
    mwk_view_perspective();
    zk_frame.tris += 2;
    glEnable(GL_DEPTH_TEST);
}

void flow_gl_out_clear_colour(float r, float g, float b) { glClearColor(r, g, b, 0.0f); }

void flow_gl_out_depth_test(int on)
{
    if (on)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}

void flow_gl_out_fog(float start, float end)
{
    // These distances matter only in OpenGL's linear fog mode.
    glFogf(GL_FOG_START, start);
    glFogf(GL_FOG_END, end);
}

void flow_gl_rotate(float degrees, float x, float y, float z)
{
    if (!flow.headless)
        glRotatef(degrees, x, y, z);
}

void flow_gl_blend_off()
{
    if (!flow.headless)
        glDisable(GL_BLEND);
}

void flow_gl_ending_view()
{
    if (flow.headless)
        return;
    mwk_view_perspective();
    glLoadIdentity();
}

namespace {
// The keys of the last switch are still held: their repeats switch nothing.
bool switch_keys_held;
const char *const SWITCH_KEYS[] = {"F11", "Return", "KP_Enter"};
}  // namespace

int flow_follow_window()
{
    // Alt+Enter and F11 are taken before any state reads its keys, so that
    // Enter does not also act as the button it may be bound to.
    const bool alt = (key_shifts & KB_ALT_FLAG) != 0;
    const bool pressed = (alt && (vgamepad_take_key(KEY_ENTER) || vgamepad_take_key(KEY_ENTER_PAD))) ||
                         vgamepad_take_key(KEY_F11);
    if (pressed && !switch_keys_held)
        mwk_video_toggle_full_screen();
    if (pressed || switch_keys_held)
        switch_keys_held = mwk_window_keys_held(SWITCH_KEYS, 3) != 0;
    return mwk_video_follow_window(zk_glyphs_follow_view);
}
