// The visuals and performance switches, shown as on/off rings, and the
// language chosen.
#include <allegro.h>
#include <alleggl.h>

#include "engine/system.h"
#include "frontend/globals.h"
#include "frontend/gl2d.h"
#include "frontend/options_veil.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "lang/lang.h"
#include "world/texturepool.h"

std::vector<zk_ring> menu_setperf_rings()
{
    const mwk_settings *s = mwk_system.settings;
    const float f = menu_fx;
    const int fullscreen = s ? s->fullscreen : 0;
    const int detail = s ? s->detail : 0;
    const int task = s ? mwk_settings_task(s) : 0;
    const int symbols = s ? s->block_symbols : 0;
    return {
        {200.0f - 3.5f * f, 50.0f, 240.0f - 3.5f * f, 90.0f, symbols != 0},
        {200.0f - 3.0f * f, 0.0f, 240.0f - 3.0f * f, 40.0f, fullscreen != 0},
        {200.0f - 2.5f * f, -50.0f, 240.0f - 2.5f * f, -10.0f, detail != 0},
        // AggressiveTask 0..2: the left ring lights from 1, the right at 2.
        {200.0f - 2.0f * f, -100.0f, 240.0f - 2.0f * f, -60.0f, task == 2},
        {150.0f - 2.0f * f, -100.0f, 190.0f - 2.0f * f, -60.0f, task >= 1},
    };
}

void menu_setperf_language_add(zk_text_list &list)
{
    const int32_t language = mwk_system.settings ? mwk_system.settings->language : MWK_LANGUAGE_SYSTEM;
    zk_text_put(list, 240.0f - 4.0f * menu_fx, 120, TEXT_FX_SHADOW | TEXT_FX_VCENTER | TEXT_FX_RIGHT,
                ZK_GREEN_RGB, lang_choice_name(language));
}

void menu_setperf_rings_draw()
{
    // The ring picture lies mirrored: (0, 1) at the lower right.
    static const float st[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    // Rings never overlap, so they are drawn a texture at a time: a bind
    // between single quads costs the software renderer a block of scene memory.
    const std::vector<zk_ring> rings = menu_setperf_rings();
    for (const bool on : {false, true}) {
        bool begun = false;
        for (const zk_ring &ring : rings) {
            if (ring.on != on)
                continue;
            if (!begun) {
                zk_gl_bind(on ? ZK_TEX_ON : ZK_TEX_OFF);
                glBegin(GL_QUADS);
                begun = true;
            }
            if (on)
                glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
            else
                glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            zk_gl_tex_quad(ring.x0, ring.y0, ring.x1, ring.y1, st);
        }
        if (begun)
            glEnd();
    }
}
