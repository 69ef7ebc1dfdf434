#include <cmath>

#include "flow/globals.h"
#include "flow/hud_items.h"
#include "engine/system.h"
#include "game/game.h"

int32_t zk_hud_scale(int32_t points, int difficulty)
{
    double factor = 1.0;
    switch (difficulty) {
    case 1: factor = 0.5; break;
    case 2: factor = 0.8; break;
    case 3: factor = 1.2; break;
    default: break;
    }
    // The double nearest 1.2 lies just below it: on hard 10000 gives 11999.
    const long double product = static_cast<long double>(points) * factor;
    return static_cast<int32_t>(product);
}

zk_hud_values zk_hud_shown_values()
{
    const int d = zk_game.difficulty;
    // The last level pays ten times the completion bonus.
    return {zk_hud_scale(comp == 1 ? 10000 : 100000, d), zk_hud_scale(10, d),
            zk_hud_scale(30, d)};
}

zk_rgb zk_hud_pulse(float k)
{
    const double s = std::sin((mwk_system.anim_phase - k) * 5.0);
    return {static_cast<int>(155 + 80 * s), static_cast<int>(105 + 100 * s),
            static_cast<int>(105 + 100 * s)};
}
