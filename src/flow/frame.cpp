// The drawn frame: its start and end, the fade curtain, and the few OpenGL
// state changes the states make. Nothing here runs when the flow is headless.
#include <allegro.h>
#include <alleggl.h>

#include "engine/system.h"
#include "engine/view.h"
#include "flow/flow.h"
#include "flow/globals.h"
#include "game/camera.h"
#include "game/game.h"

static const float RAD_TO_DEG = 180.0f / FLOW_PI;

void cyclestart()
{
    if (flow.headless)
        return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glRotatef(vexil_cam.roll * RAD_TO_DEG, 0.0f, 0.0f, 0.2f);
    glRotatef(vexil_cam.pitch * RAD_TO_DEG, 1.0f, 0.0f, 0.0f);
    glRotatef(vexil_cam.yaw * RAD_TO_DEG + 90.0f, 0.0f, 1.0f, 0.0f);
    glTranslatef(vexil_cam.offset_x, vexil_cam.offset_y, vexil_cam.offset_z);
    zk_game.tris = 0;
    zk_game.dropped = 0;
}

void cycleend()
{
    if (flow.headless)
        return;
    zk_game.tris_last = zk_game.tris;
    zk_game.dropped_last = zk_game.dropped;
    allegro_gl_flip();
    mwk_system.frames++;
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
    zk_game.tris += 2;
    glEnable(GL_DEPTH_TEST);
}

void flow_gl_clear_colour(float r, float g, float b)
{
    if (!flow.headless)
        glClearColor(r, g, b, 0.0f);
}

void flow_gl_depth_test(int on)
{
    if (flow.headless)
        return;
    if (on)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}

void flow_gl_fog(float start, float end)
{
    if (flow.headless)
        return;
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
