// The menu controller: the screen shown and the slides between screens,
// the highlighted item, and the record of each screen (flow/menus/) walked
// for its drawing and actions.
#include <cctype>
#include <cstdio>
#include <string>

#include "audio/musica.h"
#include "engine/system.h"
#include "flow/demo.h"
#include "flow/menus/menu_screen.h"
#include "flow/outputs.h"
#include "frontend/globals.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "game/game.h"
#include "input/vgamepad.h"
#include "lang/lang.h"

namespace {

// The records by screen number (MENU_*).
const menu_screen *const menu_screens[] = {
    &menu_main_screen,              // MENU_MAIN
    &menu_exitconfirm_screen,       // MENU_EXITCONFIRM
    &menu_halloffame_screen,        // MENU_HALLOFFAME
    &menu_options_screen,           // MENU_OPTIONS
    &menu_setaudio_screen,          // MENU_SETAUDIO
    &menu_setcontrols_screen,       // MENU_SETCONTROLS
    &menu_setperf_screen,           // MENU_SETPERF
    &menu_definingcontrols_screen,  // MENU_DEFININGCONTROLS
    &menu_newgame_screen,           // MENU_NEWGAME
    // HOW TO PLAY, a screen number a page.
    &menu_howto_screen,
    &menu_howto_screen,
    &menu_howto_screen,
    &menu_howto_screen,
    &menu_newgame_ask_screen,  // MENU_NEWGAME_ASK
    &menu_yourgames_screen,    // MENU_YOURGAMES
};
// menu_screen_of() checks a number only against MENU_LAST before indexing the table, so a number
// without a row would read past its end.
static_assert(sizeof menu_screens / sizeof menu_screens[0] == MENU_LAST + 1, "a record for every menu number");

const menu_screen *current_screen() { return menu_screen_of(menu_sys); }

// An entry in the screen's opens table wins over its ok callback. The range check on menu_sel
// keeps a selection that is no item, such as a negative one, from indexing that table.
void menu_ok()
{
    const menu_screen *screen = current_screen();
    if (!screen)
        return;
    const bool on_item = menu_sel >= 0 && menu_sel < screen->items;
    if (screen->opens && on_item && screen->opens[menu_sel] != MENU_NONE)
        menu_forward(screen->opens[menu_sel]);
    else if (screen->ok)
        screen->ok();
}

// Without a callback of its own, Cancel leaves nothing: it only moves the highlight to cancel_row,
// and Ok must follow. A negative cancel_row makes the press do nothing. A screen's own cancel
// callback must release the button itself, because the early return skips the release below.
void menu_cancel()
{
    const menu_screen *screen = current_screen();
    if (screen && screen->cancel) {
        screen->cancel();
        return;
    }
    if (!screen || screen->cancel_row < 0)
        return;
    menu_sel = screen->cancel_row;
    flow_sfx("pick");
    flow_sfx("select", 0);  // silences a "select" still sounding
    flow_release(VGAMEPAD_CANCEL);
}

// The selection wraps between first_item() (0 without one) and items - 1: with four items, Up on
// row 0 gives -1 and lands on 3, Down on 3 gives 4 and lands on 0. A screen with an up_down
// callback moves its selection itself.
void menu_up_down()
{
    const menu_screen *screen = current_screen();
    if (!screen || screen->items == 0)
        return;
    const int32_t first = screen->first_item ? screen->first_item() : 0;
    if (flow_pressed(VGAMEPAD_UP)) {
        flow_sfx("pick");
        if (screen->up_down)
            screen->up_down(-1);
        else if (--menu_sel < first)
            menu_sel = screen->items - 1;
        flow_release(VGAMEPAD_UP);
    }
    if (flow_pressed(VGAMEPAD_DOWN)) {
        flow_sfx("pick");
        if (screen->up_down)
            screen->up_down(1);
        else if (++menu_sel > screen->items - 1)
            menu_sel = first;
        flow_release(VGAMEPAD_DOWN);
    }
}

void menu_left_right()
{
    const menu_screen *screen = current_screen();
    if (!screen || !screen->left_right)
        return;
    const uint32_t buttons[2] = {VGAMEPAD_LEFT, VGAMEPAD_RIGHT};
    for (uint32_t button : buttons) {
        if (!flow_pressed(button))
            continue;
        flow_sfx("pick");
        screen->left_right(button == VGAMEPAD_LEFT ? -1 : 1);
        flow_release(button);
        if (menu_dir != 0)
            return;  // a page turns: a second press of this pass goes, as presses during a slide do
    }
}

// The four slide rules, tested one after the other in the same step.
void menu_slide()
{
    // Forward, the old screen leaves from 0 to beyond 640 in 36 steps, menu_sys changes while
    // menu_fx jumps to -640, and the new screen eases in over 36 more. This rule stands before the
    // growing one, so easing starts on the step after the jump.
    if (menu_dir == 1 && menu_fx < 0.0f) {
        menu_fx /= 1.2f;
        if (menu_fx > -1.0f) {
            // Both must end at exactly zero, since menu_open() compares them with 0 to tell a
            // screen at rest.
            menu_dir = 0;
            menu_fx = 0.0f;
        }
    }
    if (menu_dir == 1 && menu_fx >= 0.0f) {
        // Zero would stay zero when multiplied, so the slide is seeded with 1.
        if (menu_fx == 0.0f)
            menu_fx = 1.0f;
        menu_fx *= 1.2f;
        if (menu_fx > 640.0f) {
            menu_sys = menu_tar;
            menu_fx = -640.0f;
        }
    }
    // The mirror image for going back. Here the easing rule follows, so the step that jumps to 640
    // already shrinks it to about 533.
    if (menu_dir == -1 && menu_fx <= 0.0f) {
        if (menu_fx == 0.0f)
            menu_fx = -1.0f;
        menu_fx *= 1.2f;
        if (menu_fx < -640.0f && menu_sys != menu_tar) {
            menu_sys = menu_tar;
            menu_fx = 640.0f;
        }
    }
    if (menu_dir == -1 && menu_fx > 0.0f) {
        menu_fx /= 1.2f;
        if (menu_fx < 1.0f) {
            menu_dir = 0;
            menu_fx = 0.0f;
        }
    }
}

// On the way to MENU_START white rises by 0.01 a step, 100 steps from clear to full. For other
// targets it clears by 0.03, about 34 steps from full.
void menu_curtain()
{
    if (menu_tar == MENU_START) {
        fader = fadeg = fadeb = 1.0f;
        fadea += 0.01f;
        if (fadea > 1.0f)
            fadea = 1.0f;
    } else {
        fadea -= 0.03f;
        if (fadea < 0.0f)
            fadea = 0.0f;
    }
}

}  // namespace

const menu_screen *menu_screen_of(int32_t screen)
{
    if (screen < 0 || screen > MENU_LAST)
        return nullptr;
    return menu_screens[screen];
}

// The number must have a record, as the pointer is used unchecked. The opened callback runs after
// menu_open(), so it finds the new menu_sel and menu_ofs in place and may change them.
void menu_forward(int32_t screen)
{
    const menu_screen &to = *menu_screen_of(screen);
    menu_open(screen, to.open_row, to.offset, 1);
    if (to.opened)
        to.opened();
}

// Unlike menu_forward() this does not call opened, so a screen returned to keeps the snapshot it
// took when first opened.
void menu_back(int32_t screen, int32_t row) { menu_open(screen, row, menu_screen_of(screen)->offset, -1); }

void menu_back_to_main(int32_t row) { menu_back(MENU_MAIN, row); }

// Keeps the selection and offset and looks up no record, so the target may be a number that has
// none.
void menu_slide_to(int32_t screen, int32_t direction) { menu_open(screen, menu_sel, menu_ofs, direction); }

void menu_draw()
{
    menu_background();
    if (const menu_screen *screen = current_screen())
        screen->draw();
    fade_curtain();
}

void menu_show_notice(const std::string &text)
{
    flow_sfx("pick");
    // The copy is cut to the buffer's size, possibly inside a multi-byte character, hence the trim
    // after it.
    std::snprintf(menu_notice, sizeof menu_notice, "%s", zk_text_upper(lang_tr(text)).c_str());
    zk_text_trim_utf8(menu_notice);
    menu_notice_steps = 240;
}

mwk_settings &menu_settings() { return *mwk_system.settings; }

// Only the low byte is kept, so 256 would turn into silence and -1 into 255; the settings must be
// clamped to 0..255 first.
void menu_volumes_follow()
{
    musica_system.volume[MUSICA_POOL_MUS] = static_cast<uint8_t>(menu_settings().music & 0xff);
    musica_system.volume[MUSICA_POOL_SFX] = static_cast<uint8_t>(menu_settings().sfx & 0xff);
}

// The former value is not remembered: with on = 127, 200 goes to 0 and then to 127.
int32_t menu_toggled(int32_t value, int32_t on) { return value != 0 ? 0 : on; }

int32_t menu_clamped(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : value > high ? high : value;
}

void menu_controls_set_from(const int32_t *codes)
{
    for (int i = 0; i < MWK_CONTROL_COUNT; ++i)
        menu_settings().controls[i] = codes[i];
    vgamepad_set(menu_settings().controls);
}

void menu_controls_restore()
{
    menu_controls_set_from(flow.snap_controls);
    for (int i = 0; i < MWK_CONTROL_COUNT; ++i)
        menu_settings().pad[i] = flow.snap_pad[i];
}

void menu_step()
{
    if (++time_fx > 100)
        time_fx -= 100;
    // The count is tested before it is lowered, so it stops at 0 and the text is cleared once.
    if (menu_notice_steps > 0 && --menu_notice_steps == 0)
        menu_notice[0] = '\0';
    flow_poll_pools();
    // The capture reads the keys itself: a poll would consume a press of a
    // key bound now (Space for Ok, say) before the capture could take it.
    const menu_screen *screen = current_screen();
    if (!screen || !screen->reads_keys)
        flow_read_buttons();
    demo_idle_step(menu_sys == MENU_MAIN && menu_tar == MENU_MAIN && menu_dir == 0);
    menu_slide();
    menu_curtain();
}

// Restoring before the drawing lets this same frame show the old bindings.
void menu_frame_before()
{
    if (flow.controls_restore_due) {
        menu_controls_restore();  // the end of a cancelled capture
        flow.controls_restore_due = 0;
    }
}

// menu_sys takes its target only halfway through a slide, so the state changes once the old screen
// has moved off. A screen's after_frame callback takes the place of both tests.
void menu_frame_after()
{
    const menu_screen *screen = current_screen();
    if (screen && screen->after_frame)
        screen->after_frame();
    else if (menu_sys == MENU_START)
        zk_game.play_state = STATE_LEVEL_START;
    else if (menu_sys == MENU_QUIT)
        zk_game.play_state = STATE_EXIT;
}

void menu_input()
{
    if (menu_dir != 0)
        return;  // presses made during a slide wait for the next poll
    if (flow_pressed(VGAMEPAD_OK)) {
        flow_sfx("select");
        menu_ok();
        flow_release(VGAMEPAD_OK);
    }
    if (flow_pressed(VGAMEPAD_CANCEL))
        menu_cancel();
    // Ok or Cancel may have just started a slide. menu_sel then already belongs to the target
    // while menu_sys still names the old screen, whose limits would wrap it wrongly.
    if (menu_dir != 0)
        return;
    menu_up_down();
    menu_left_right();
}

void menu_pass()
{
    if (flow_take_tick())
        menu_step();
    // Asked once and kept, so that the two hooks run as a pair around the same frame. Input is
    // handled on every pass, with or without a step or a frame.
    const int framed = flow_frame_due();
    if (framed)
        menu_frame_before();
    flow_frame_or_skip(menu_draw, nullptr);
    if (framed)
        menu_frame_after();
    menu_input();
    demo_start_if_due(STATE_MENU);
}
