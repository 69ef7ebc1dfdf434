// The one way into a menu screen, for the menu's own items and for the
// states that come back to the menu (a game given up or over, a watched
// game's end, the title).
#include "flow/flow.h"
#include "frontend/globals.h"
#include "game/game.h"

namespace {
// A slide moves a screen off over 640 units and the next one on over as many.
constexpr float SLIDE_SPAN = 640.0f;
}  // namespace

void menu_open(int32_t screen, int32_t selection, int32_t offset, int32_t direction)
{
    // Presses are only taken while a screen stands at rest, so a screen
    // opened from the menu's own items always slides out whole.
    const bool slides_out = zk_game.play_state == STATE_MENU && menu_dir == 0 && menu_fx == 0.0f &&
                            menu_sys != screen;
    menu_tar = screen;
    menu_sel = selection;
    menu_ofs = offset;
    menu_dir = direction;
    if (direction == 0 || !slides_out)
        menu_sys = screen;
    if (direction != 0 && !slides_out)
        menu_fx = -SLIDE_SPAN * static_cast<float>(direction);
    zk_game.play_state = STATE_MENU;
}
