// The ending: each line drifts in from the right while its letters close in,
// stands still and white for 150 ticks, and drifts out to the left.
#include <allegro.h>
#include <alleggl.h>

#include "engine/system.h"
#include "frontend/globals.h"
#include "frontend/gl2d.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "lang/lang.h"
#include "world/texturepool.h"

// Builds the line from afm and menu_fx alone, which ending_step advances, so drawing a frame twice
// changes nothing here.
zk_text_list zk_ending_items()
{
    zk_text_list list;
    // The range test must come before the lookup. ending_step wraps afm to 0 without checking that
    // entry, so an empty table ends here with an empty list.
    if (afm >= ZK_STRINGLETS || !stringlets[afm])
        return list;
    const char *line = lang_tr(stringlets[afm]);
    const float f = menu_fx;
    const int moving = TEXT_FX_CENTER | TEXT_FX_WAVE | TEXT_FX_SPARKS | TEXT_FX_SHADOW;
    if (f < 50.0f) {
        zk_text_set_wave(list, (50.0f - f) * 4.0f);
        // Grey rises with f: 0 at f = 0, 127 at 25, 249 at 49, then the white branch takes over.
        const int g = static_cast<int>(f * 5.1f);
        zk_text_put(list, 50.0f - f, 0, moving, {g, g, g}, line);
    } else if (f > 200.0f) {
        zk_text_set_wave(list, (f - 200.0f) * 4.0f);
        const int g = static_cast<int>((250.0f - f) * 5.1f);
        // Mirrors the entry: at f = 225 x is -25 and grey 127; at 250 the line is black.
        zk_text_put(list, 200.0f - f, 0, moving, {g, g, g}, line);
    } else {
        zk_text_set_wave(list, 0.0f);
        zk_text_put(list, 0, 0, TEXT_FX_CENTER | TEXT_FX_WAVE | TEXT_FX_SHADOW, ZK_WHITE_RGB,
                    line);
    }
    return list;
}

void zk_ending_text()
{
    zk_gl_ortho();
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    zk_gl_bind(ZK_TEX_PANEL);
    // A black source leaves the picture unchanged under this blend, so the grey level acts as the
    // fade.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    zk_text_list_draw(zk_ending_items());
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
}
