// The pause box and the give-up question over the hidden cube.
#include "frontend/globals.h"
#include "frontend/hud_items.h"
#include "frontend/text.h"
#include "lang/lang.h"

namespace {
const int CENTERED = TEXT_FX_CENTER | TEXT_FX_SHADOW;
}  // namespace

void zk_hud_pause_items(zk_text_list &list, float wave)
{
    const zk_rgb item{205, 205, 205};
    const zk_rgb red{205, 105, 105};
    const zk_rgb cyan{105, 205, 205};
    if (pauseexit == 0) {
        // Dark while the wave is wide; bright and still once it has settled.
        const int g = static_cast<int>(205 - wave / 2);
        zk_text_put(list, 0, 80, CENTERED | TEXT_FX_WAVE, {g, g, g}, lang_tr("GAME PAUSED"));
        zk_text_put(list, 0, -30, CENTERED, item, lang_tr("CONTINUE"));
        // A practice game may start its level again.
        if (zk_screen.practice)
            zk_text_put(list, 0, -80, CENTERED, item, lang_tr("RESTART LEVEL"));
        zk_text_put(list, 0, zk_screen.practice ? -130 : -80, CENTERED, red, lang_tr("EXIT TO MAIN MENU"));
    } else {
        zk_text_put(list, 0, 130, CENTERED, cyan, lang_tr("YOUR PROGRESS WILL BE IGNORED"));
        zk_text_put(list, 0, 80, CENTERED, cyan, lang_tr("REALLY GIVE UP?"));
        zk_text_put(list, 0, -30, CENTERED, item, lang_tr("NO"));
        zk_text_put(list, 0, -80, CENTERED, red, lang_tr("YES"));
    }
}
