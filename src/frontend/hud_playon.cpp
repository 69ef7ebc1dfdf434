// What the HUD says of playing on: PRACTICE on the top bar of a practice
// game, the key that takes a watched game over, and the player's best in
// the level on its banner.
#include <allegro.h>

#include <cmath>
#include <string>

#include "engine/system.h"
#include "frontend/globals.h"
#include "frontend/hud_items.h"
#include "frontend/text.h"
#include "game/game.h"
#include "lang/lang.h"
#include "world/resources.h"

namespace {

const float PROMPT_X = -300.0f, PROMPT_Y = 160.0f;
const float TALLY_FREE_Y = 75.0f;  // the tally's free row, between its result and its bonuses

// Under REPLAY, on the row of the tally's title; a prompt that would run
// into that title (a longer language) stands on the tally's free row.
float take_over_prompt_y(int state, const std::string &prompt)
{
    FONT *font = zk_text_font();
    if (state != STATE_LEVEL_END || !font)
        return PROMPT_Y;
    const float title_left = -0.5f * static_cast<float>(text_length(font, lang_tr("AFTERMATH")));
    const float prompt_right = PROMPT_X + static_cast<float>(text_length(font, prompt.c_str()));
    return prompt_right + 4.0f > title_left ? TALLY_FREE_Y : PROMPT_Y;
}

}  // namespace

void zk_hud_playon_items(zk_text_list &list)
{
    const int state = zk_game.play_state.load();
    // Under REPLAY, clear of the panels below and of the edges of the view:
    // the key that plays on, where a watched game can be taken over.
    const bool in_a_level =
        state == STATE_LEVEL_START || state == STATE_PLAY || state == STATE_PAUSE || state == STATE_LEVEL_END;
    if (zk_screen.replay_mark) {
        if (in_a_level) {
            // TRANSLATORS: %s is the name of the key or controller button bound to Ok, in capitals
            // ("SPACE", "A", "CROSS"), or 'OK'.
            const std::string prompt = zk_hud_ok_prompt_as(lang_tr("PRESS %s TO PLAY ON"));
            zk_text_put(list, PROMPT_X, take_over_prompt_y(state, prompt), TEXT_FX_SHADOW, {155, 155, 255}, prompt);
        }
    } else if (zk_screen.practice) {
        // On the top bar between the level number and the block counter: the whole
        // of the view below stays the cube's.
        const int q = static_cast<int>(225.0f + 30.0f * std::sin(4.0f * mwk_system.anim_phase));
        zk_text_put(list, 60, 237, TEXT_FX_SHADOW, {q, q, 60}, lang_tr("PRACTICE"));
    }
    // Above the banner: a score to beat.
    if (state == STATE_LEVEL_START && zk_screen.banner_best > 0) {
        const int flags = TEXT_FX_CENTER | TEXT_FX_SHADOW;
        // TRANSLATORS: %u is the most points the player scored in this level at this difficulty.
        zk_text_add(list, 0, 60, flags, {155, 205, 155}, lang_tr("YOUR BEST HERE: %u POINTS"),
                    static_cast<unsigned>(zk_screen.banner_best));
    }
}
