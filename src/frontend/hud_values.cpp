/*
 * Supplies the scaled points that the level-end tally shows and the pulsing colour of its lines.
 */
#include <cmath>

#include "frontend/globals.h"
#include "frontend/hud_items.h"
#include "engine/system.h"
#include "game/awards.h"
#include "game/score.h"

zk_hud_values zk_hud_shown_values()
{
    return {static_cast<int32_t>(zk_score_scaled(zk_award_completion(comp == 0))),
            static_cast<int32_t>(zk_score_scaled(ZK_MODIFIER_POINTS)),
            static_cast<int32_t>(zk_score_scaled(ZK_OVERKILL_POINTS))};
}

zk_rgb zk_hud_pulse(float k)
{
    const double s = std::sin((mwk_system.anim_phase - k) * 5.0);
    // Red stays within 75 to 235, green and blue within 5 to 205; k delays the swing.
    return {static_cast<int>(155 + 80 * s), static_cast<int>(105 + 100 * s),
            static_cast<int>(105 + 100 * s)};
}
