// The intro, the title and the ending: timed screens between the start-up,
// the menus and the end of a game.
#include "engine/system.h"
#include "flow/demo.h"
#include "flow/outputs.h"
#include "flow/playon.h"
#include "frontend/globals.h"
#include "frontend/menu_ids.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "world/camera.h"
#include "game/game.h"
#include "world/particles.h"
#include "input/vgamepad.h"

static int ok_or_cancel_taken()
{
    if (!flow_pressed(VGAMEPAD_OK | VGAMEPAD_CANCEL))
        return 0;
    flow_release(VGAMEPAD_OK | VGAMEPAD_CANCEL);
    return 1;
}

static int leave_on_ok_or_cancel(int8_t next)
{
    if (!ok_or_cancel_taken())
        return 0;
    zk_game.play_state = next;
    return 1;
}

// --- Intro: four stages, one moving at a time; 825 ticks without a key. ---

void intro_enter()
{
    flow_fade_out_all();
    flow_gl_clear_colour(0.0f, 0.0f, 0.0f);
    time_fx = 0;
    combo_fx = 0;
    menu_sel = -200;
    bonus_fx = 0;
    flow_sfx("larkspindle");
}

// Each stage holds its timer at the end value and falls through to the next, so an early return
// means the later stages have not begun. Counted in ticks: time_fx is full at 250, combo_fx climbs
// by twos to 250 at tick 375, menu_sel goes from -200 to 1 by tick 575, and bonus_fx passes 250 at
// tick 825.
static void intro_advance_stages()
{
    if (++time_fx <= 250)
        return;
    // Setting the timer back on every tick keeps this uint8_t from wrapping past 255 and starting
    // the stage again.
    time_fx = 250;
    combo_fx += 2;
    if (combo_fx <= 249)
        return;
    combo_fx = 250;
    if (++menu_sel <= 0)
        return;
    menu_sel = 1;  // the last stage waits for the 200 ticks of menu_sel
    if (++bonus_fx <= 250)
        return;
    bonus_fx = 250;
    zk_game.play_state = STATE_TITLE;
}

static void intro_step()
{
    flow_poll_sfx();
    flow_read_buttons();
    zk_particles_update();
    intro_advance_stages();
}

static void intro_draw()
{
    zk_intro();
    zk_particles_draw();
}

void intro_pass()
{
    if (flow_take_tick())
        intro_step();
    flow_frame_or_skip(intro_draw, nullptr);
    leave_on_ok_or_cancel(STATE_TITLE);
    // The state is tested instead of the call's result, so that the timer running out and a button
    // share one cleanup.
    if (zk_game.play_state != STATE_INTRO) {
        flow_gl_clear_colour(0.0f, 0.0f, 0.0f);
        time_fx = 0;
        combo_fx = 0;
        zk_particles_clear();
    }
}

// --- Title: the curtain clears, then the picture fades out by bonus_fx. ---

void title_enter()
{
    flow_fade_out_all();
    flow_gl_clear_colour(0.0f, 0.0f, 0.0f);
    flow_curtain_white(1.0f);
    time_fx = 0;
    combo_fx = 0;
    menu_sel = 0;
    bonus_fx = 250;
}

static void title_step()
{
    flow_poll_sfx();
    flow_read_buttons();
    demo_idle_step(1);
    fadea -= 0.01f;
    if (fadea < 0.0f)
        fadea = 0.0f;
    // The picture fades only once the curtain is nearly gone. The cast truncates: 250 becomes 245,
    // then 240, and from 50 down each step takes off one, so bonus_fx does reach the exact 0 that
    // title_pass waits for.
    if (fadea < 0.2f)
        bonus_fx = static_cast<uint8_t>(bonus_fx / 1.02);
}

static void title_draw()
{
    zk_title();
    fade_curtain();
}

void title_pass()
{
    if (flow_take_tick())
        title_step();
    flow_frame_or_skip(title_draw, nullptr);
    if (demo_start_if_due(STATE_TITLE))
        return;
    if (ok_or_cancel_taken() || bonus_fx == 0) {
        flow_curtain_white(1.0f);
        flow_gl_clear_colour(0.0f, 0.0f, 0.0f);
        time_fx = 0;
        combo_fx = 0;
        // The main menu slides in, on CONTINUE while a game is kept.
        menu_open(MENU_MAIN, playon.kept ? MAIN_CONTINUE : MAIN_START, MAIN_OFS, 1);
        flow_stop_all();
    }
}

// --- Ending: its lines follow each other every 251 ticks until Cancel. ---

// The ending's lines: up to ZK_STRINGLETS entries, ended by the first null.
static int ending_line_present(int index)
{
    return index < ZK_STRINGLETS && stringlets[index] != nullptr;
}

static void ending_step()
{
    zk_particles_update();
    flow_poll_pools();
    menu_fx += 1.0f;
    zk_particles_update();
    // One line lasts while menu_fx runs from 0 to 250; the 251st step moves on, and after the last
    // line afm returns to the first.
    if (menu_fx > 250.0f) {
        menu_fx = 0.0f;
        ++afm;
        if (!ending_line_present(afm))
            afm = 0;
    }
}

static void ending_camera_rest()
{
    vexil_cam_set(0, 0, 0, 0, 0, 0, 0);
    vexil_cam.roll = vexil_cam.roll_target = 0.0f;
    vexil_cam.yaw = vexil_cam.yaw_target = 0.0f;
    vexil_cam.pitch = vexil_cam.pitch_target = 0.0f;
    vexil_cam.dist = vexil_cam.dist_target = 0.0f;
    vexil_cam.offset_x = vexil_cam.offset_y = vexil_cam.offset_z = 0.0f;
    vexil_cam.orbit_x = vexil_cam.orbit_y = vexil_cam.orbit_z = 0.0f;
}

static void ending_draw()
{
    flow_gl_ending_view();
    zk_ending_text();
    zk_particles_draw();
}

void ending_pass()
{
    if (flow_take_tick())
        ending_step();
    // Buttons are read on every pass here, not only on a logic step as in the intro and the title.
    flow_read_buttons();
    if (flow_frame_due())
        ending_camera_rest();
    flow_frame_or_skip(ending_draw, nullptr);
    if (flow_pressed(VGAMEPAD_CANCEL)) {
        flow_release(VGAMEPAD_CANCEL);
        zk_particles_clear();
        zk_game.play_state = STATE_GAME_OVER;
        // The fade is given the ending's own step and draw; the clear colour changes only after it
        // returns.
        flow_fade_to_white(ending_step, ending_draw);
        flow_gl_clear_colour(0.1f, 0.1f, 0.3f);
    }
}
