// Small captions that name the HUD's numbers: the score, the level, the
// blocks destroyed against the quota and the idle clock. They sit in the
// free space beside their numbers, which stay where they are.
#include "frontend/hud_captions.h"

#include <GL/gl.h>

#include <cmath>

#include "frontend/globals.h"
#include "frontend/text.h"
#include "game/game.h"
#include "lang/lang.h"

namespace {

constexpr zk_rgb CAPTION_RGB{170, 175, 215};
constexpr int FLAGS = TEXT_FX_SHADOW;

// The level number stands in the top bar in these states only.
bool level_number_shown(int state)
{
    return state == STATE_PLAY || state == STATE_PAUSE || state == STATE_LEVEL_END;
}

}  // namespace

zk_text_list zk_hud_caption_items()
{
    zk_text_list list;
    // Under the numbers of the top bar, whose glyphs reach down to y 215.
    zk_text_put(list, -310, 211, FLAGS, CAPTION_RGB, lang_tr("SCORE"));
    if (level_number_shown(zk_game.play_state.load()))
        zk_text_put(list, 0, 211, FLAGS | TEXT_FX_HCENTER, CAPTION_RGB, lang_tr("LEVEL"));
    if (zk_game.quota != 0)
        zk_text_put(list, 310, 211, FLAGS | TEXT_FX_RIGHT, CAPTION_RGB, lang_tr("BLOCKS / QUOTA"));
    // Over the idle clock, sliding with it as time_fx grows, and gone (black
    // adds nothing) by the time the clock has left the screen.
    const float y = -193 - time_fx / 6;
    const int left = 250 - (time_fx > 250 ? 250 : time_fx);
    zk_text_put(list, 0, y, FLAGS | TEXT_FX_CENTER,
                {CAPTION_RGB.r * left / 250, CAPTION_RGB.g * left / 250, CAPTION_RGB.b * left / 250}, lang_tr("CLOCK"));
    return list;
}

void zk_hud_captions_draw()
{
    // Drawn at a smaller scale: the list's places are divided by it, so that
    // the captions land where the list puts them.
    zk_text_list list = zk_hud_caption_items();
    for (zk_text_item &item : list) {
        item.x /= ZK_HUD_CAPTION_SCALE;
        item.y /= ZK_HUD_CAPTION_SCALE;
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glScalef(ZK_HUD_CAPTION_SCALE, ZK_HUD_CAPTION_SCALE, 1.0f);
    // Sampled from the glyphs' own texels, not from a blend of smaller
    // copies: sharper, and the same from whichever texture holds the glyphs.
    glTexEnvf(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, std::log2(ZK_HUD_CAPTION_SCALE));
    zk_text_list_draw(list);
    glTexEnvf(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, 0.0f);
    glPopMatrix();
}
