// The intro: a picture that zooms in and brightens, then "PRESENTS" flying
// together from a wide circle with sparks, then both fade away.
#include <allegro.h>
#include <alleggl.h>

#include "engine/system.h"
#include "frontend/globals.h"
#include "frontend/gl2d.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "lang/lang.h"
#include "video/frame_stats.h"
#include "world/texturepool.h"

zk_picture zk_intro_picture()
{
    // Rises through red to full brightness as time_fx climbs (red saturates
    // first) and sinks again as bonus_fx climbs.
    const int d = time_fx - bonus_fx;
    // A square centred on (0, 16), 356 units wide at first and 256 at the end.
    const int u = 50 - time_fx / 5;
    return {-128.0f - u, -112.0f - u, 128.0f + u, 144.0f + u, 0.008f * d, 0.004f * d,
            0.004f * d};
}

zk_text_list zk_intro_items()
{
    zk_text_list list;
    if (combo_fx == 0)
        return list;
    const int e = combo_fx - bonus_fx;
    // Radius 500 when the word begins, 0 as combo_fx reaches 250, wider again
    // as bonus_fx climbs.
    zk_text_set_wave(list, 500.0f + 2.0f * (bonus_fx - combo_fx));
    const int wave = TEXT_FX_CENTER | TEXT_FX_WAVE;
    zk_text_put(list, 0, -118, wave, {0, 0, e}, lang_tr("PRESENTS"));
    zk_text_put(list, 0, -122, wave, {0, 0, e}, lang_tr("PRESENTS"));
    zk_text_put(list, 0, -120, wave | TEXT_FX_SPARKS, {e, e, e}, lang_tr("PRESENTS"));
    return list;
}

void zk_intro()
{
    zk_gl_ortho();
    glEnable(GL_TEXTURE_2D);
    zk_gl_bind(ZK_TEX_INTRO);
    const zk_picture pic = zk_intro_picture();
    glColor3f(pic.r, pic.g, pic.b);
    static const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    {
        const zk_gl_under_layer layer;
        zk_gl_tex_rect(pic.x0, pic.y0, pic.x1, pic.y1, st);
    }
    if (combo_fx != 0) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
        zk_text_list_draw(zk_intro_items());
        glDisable(GL_BLEND);
    }
    zk_frame.tris += 2;
}
