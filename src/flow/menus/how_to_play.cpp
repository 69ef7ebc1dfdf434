// HOW TO PLAY: its pages (frontend/howto.cpp), a screen number each. Ok and
// Right turn to the next page, Left back; Ok on the last page and Cancel on
// any return to the main menu.
#include "flow/menus/menu_screen.h"

#include "flow/flow.h"
#include "frontend/globals.h"
#include "frontend/screens.h"
#include "input/vgamepad.h"

namespace {

void ok()
{
    if (menu_sys < MENU_HOWTO_LAST)
        menu_slide_to(menu_sys + 1, 1);
    else
        menu_back_to_main(MAIN_HOWTO);
}

// Right turns to the next page (not past the last), Left back.
void left_right(int32_t delta)
{
    if (delta > 0 && menu_sys < MENU_HOWTO_LAST)
        menu_slide_to(menu_sys + 1, 1);
    else if (delta < 0 && menu_sys > MENU_HOWTO)
        menu_slide_to(menu_sys - 1, -1);
}

// Read or not, Cancel leaves the pages at once.
void cancel()
{
    flow_sfx("pick");
    menu_back_to_main(MAIN_HOWTO);
    flow_release(VGAMEPAD_CANCEL);
}

}  // namespace

extern const menu_screen menu_howto_screen = {
    nullptr, 0, menu_howto,
    0, 0, 0, -1,
    nullptr, nullptr, ok, left_right, cancel, nullptr, false,
};
