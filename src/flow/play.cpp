// The play controller: the level start with its banner, level play with the
// selector, turns, pick and drop, the camera keys, the idle clock and the
// combo cash-out, and the pause with its give-up question.
#include "engine/system.h"
#include "engine/util.h"
#include "flow/flow.h"
#include "frontend/globals.h"
#include "frontend/menu_ids.h"
#include "game/clock.h"
#include "flow/replay_session.h"
#include "game/game.h"
#include "game/level.h"
#include "game/pass.h"
#include "game/rules.h"
#include "game/score.h"
#include "input/vgamepad.h"
#include "world/camera.h"
#include "world/draw.h"
#include "world/particles.h"

namespace {

const float CAMERA_HOME = -FLOW_PI / 2.0f;
const float CAMERA_LEFT = -0.7853982f;    // -pi/4
const float CAMERA_RIGHT = -2.3561945f;   // -3pi/4

int level_size() { return zk_game.level ? zk_game.level->size : 0; }

zk_plane *plane_at(int index)
{
    zk_level *level = zk_game.level;
    if (!level || !level->planes || index < 0 || index >= level->size)
        return nullptr;
    return level->planes[index];
}

int plane_turning(int index)
{
    const zk_plane *p = plane_at(index);
    return p && (p->flags & ZK_PLANE_ROTATING);
}

int pick_active() { return zk_game.pick_col >= 0 && zk_game.pick_plane >= 0; }

}  // namespace

// --- Level start: the banner while the white curtain clears. ---

void level_start_enter()
{
    flow_fade_out_all();
    flow_curtain_white(1.0f);
    gameover = 0;
    replay_session_level_entered();
    flow.start_score = zk_score_total();
    zk_game.bonus = 0;
    zk_game.combo = 0;
    zk_game.combo_ticks = 0;
    zk_game.destroyed = 0;
    flow_gl_depth_test(0);
    const int n = level_size();
    flow.view_dist = 2.0f * mwk_length(3.0f * n, 3.0f * n);
    time_fx = combo_fx = bonus_fx = 250;
    flow_gl_fog(flow.view_dist * 0.5f, flow.view_dist * 1.2f);
    vexil_cam_set(0, 0, 0, CAMERA_HOME, 0, flow.view_dist, 15);
    flow.level_zoom = 20.0f;
    fxd = 0;
    flow_music("level_play");
    flow_gl_clear_colour(131.0f / 255.0f, 146.0f / 255.0f, 154.0f / 255.0f);
    comp = 0;
    if (zk_game.level)
        zk_game.level->sel_plane = zk_game.level->sel_col = static_cast<int8_t>(n / 2);
    zk_game.pick_col = zk_game.pick_plane = -1;
}

void level_start_step()
{
    vexil_cam_update();
    zk_particles_update();
    time_fx = zk_fx_timer_down(time_fx, 6);
    flow_poll_pools();
    fadea -= 0.01f;
    if (fadea < 0.0f)
        fadea = 0.0f;
}

static void level_start_picture() { flow_draw_picture(FLOW_PICTURE_LEVEL_START); }


void level_start_pass()
{
    if (replay_session_tick())
        level_start_step();
    replay_session_poll();
    flow_frame_or_skip(level_start_picture, nullptr);
    // Presses made while the curtain clears are read and ignored; the banner
    // shows its prompt from the moment it takes them.
    if (level_start_ready() && flow_pressed(VGAMEPAD_OK | VGAMEPAD_CANCEL)) {
        zk_game.play_state = STATE_PLAY;
        flow_release(VGAMEPAD_OK | VGAMEPAD_CANCEL);
    }
}

// --- Level play ---

void play_enter()
{
    flow_gl_depth_test(1);
    zk_level_fall_update(zk_game.level);
    menu_fx = 0.0f;
}

void play_hold_clock_during_zoom()
{
    if (flow.level_zoom > 1.1f && zk_game.level)
        zk_game.level->busy = 1;
}

static void play_panels()
{
    combo_fx = zk_game.combo > 1 ? zk_fx_timer_down(combo_fx, 4) : zk_fx_timer_up(combo_fx, 4);
    bonus_fx = zk_game.bonus > 1 ? zk_fx_timer_down(bonus_fx, 4) : zk_fx_timer_up(bonus_fx, 4);
    time_fx = zk_fx_timer_down(time_fx, 6);
}

void play_step()
{
    if (flow.level_zoom > 1.0f) {
        flow.level_zoom = static_cast<float>(flow.level_zoom / 1.015);
        if (flow.level_zoom <= 1.0f)
            flow.level_zoom = 1.0f;
    }
    vexil_cam_update();
    if (zk_game.level)
        zk_level_update_selector(zk_game.level, flow.level_zoom);
    zk_particles_update();
    zk_clock_idle_tick();
    zk_combo_cash_out();
    if (flow.level_zoom <= 1.1f)
        flow.mode |= ZK_UPDATE;
    if (fxd < 50)
        fxd++;
    play_panels();
    flow_poll_pools();
    menu_fx += 1.0f;  // ticks since the last camera key
    if (menu_fx > 20.0f) {
        vexil_cam.yaw_target = CAMERA_HOME;
        menu_fx = 20.0f;
    }
}

static void play_picture() { flow_draw_picture(FLOW_PICTURE_PLAY); }
static void hud_picture() { flow_draw_picture(FLOW_PICTURE_HUD); }

static void play_camera_keys()
{
    if (flow_pressed(VGAMEPAD_CAMLEFT)) {
        vexil_cam.yaw_target = CAMERA_LEFT;
        menu_fx = 0.0f;
    }
    if (flow_pressed(VGAMEPAD_CAMRIGHT)) {
        vexil_cam.yaw_target = CAMERA_RIGHT;
        menu_fx = 0.0f;
    }
}

static int8_t wrapped(int value, int n) { return static_cast<int8_t>(value < 0 ? n - 1 : value >= n ? 0 : value); }

static void play_selector_keys()
{
    zk_level *level = zk_game.level;
    const int n = level_size();
    if (!level || n == 0)
        return;
    if (flow_pressed(VGAMEPAD_LEFT))
        level->sel_col = wrapped(level->sel_col - 1, n);
    if (flow_pressed(VGAMEPAD_RIGHT))
        level->sel_col = wrapped(level->sel_col + 1, n);
    if (flow_pressed(VGAMEPAD_UP))
        level->sel_plane = wrapped(level->sel_plane - 1, n);
    if (flow_pressed(VGAMEPAD_DOWN))
        level->sel_plane = wrapped(level->sel_plane + 1, n);
}

static void play_turn_keys()
{
    zk_plane *plane = zk_game.level ? plane_at(zk_game.level->sel_plane) : nullptr;
    if (!plane)
        return;
    const uint32_t keys[2] = {VGAMEPAD_ROTLEFT, VGAMEPAD_ROTRIGHT};
    for (uint32_t k : keys) {
        if (!flow_pressed(k))
            continue;
        if (k == VGAMEPAD_ROTLEFT)
            zk_plane_start_rot_ccw(plane);
        else
            zk_plane_start_rot_cw(plane);
        // Telling the picked block's plane to turn drops the pick, turn or not.
        if (zk_game.level->sel_plane == zk_game.pick_plane)
            zk_game.pick_plane = -1;
    }
}

// A picked block that starts dying or falling is let go.
static void play_check_pick()
{
    if (zk_game.pick_col == -1 && zk_game.pick_plane == -1)
        return;
    const int front = level_size() - 1;
    if (zk_is_death(zk_game.level, zk_game.pick_col, zk_game.pick_plane, front))
        zk_game.pick_col = -1;
    if (zk_is_fall(zk_game.level, zk_game.pick_col, zk_game.pick_plane, front))
        zk_game.pick_plane = -1;
}

static int cell_settled(int col, int plane, int row)
{
    return !zk_is_death(zk_game.level, col, plane, row) && !zk_is_fall(zk_game.level, col, plane, row);
}

static void play_pick(int col, int plane, int front)
{
    if (plane_turning(plane) || !zk_get_tex(zk_game.level, col, plane, front) || !cell_settled(col, plane, front))
        return;
    zk_game.pick_col = static_cast<int8_t>(col);
    zk_game.pick_plane = static_cast<int8_t>(plane);
}

// Swaps the picked block with the selected cell and looks for runs on the
// lines through both. A line shared by the two cells is examined once: a
// second scan would score its run again before the kill turns it to dying.
static void play_drop(int col, int plane, int front)
{
    if (plane_turning(plane) || !cell_settled(col, plane, front))
        return;
    zk_level *level = zk_game.level;
    const int pc = zk_game.pick_col, pp = zk_game.pick_plane;
    const int a = zk_get_tex(level, col, plane, front);
    const int b = zk_get_tex(level, pc, pp, front);
    zk_set_tex(level, col, plane, front, b);
    zk_set_tex(level, pc, pp, front, a);
    zk_plane_fall_update(plane_at(pp));
    zk_plane_fall_update(plane_at(plane));
    zk_game.pick_col = -1;
    zk_level_killcheck_col(level, pc);
    zk_game.pick_plane = -1;
    zk_plane_killcheck(plane_at(pp), pp);
    if (col != pc)
        zk_level_killcheck_col(level, col);
    if (plane != pp)
        zk_plane_killcheck(plane_at(plane), plane);
    zk_level_kill(level);
}

static void play_ok()
{
    if (!flow_pressed(VGAMEPAD_OK) || flow.level_zoom >= 1.1f || !zk_game.level)
        return;
    const int col = zk_game.level->sel_col, plane = zk_game.level->sel_plane;
    const int front = level_size() - 1;
    if (pick_active())
        play_drop(col, plane, front);
    else
        play_pick(col, plane, front);
    flow_release(VGAMEPAD_OK);
}

static void play_cancel()
{
    if (!flow_pressed(VGAMEPAD_CANCEL))
        return;
    if (pick_active()) {
        zk_game.pick_col = zk_game.pick_plane = -1;  // only the pick ends
        return;
    }
    zk_game.play_state = STATE_PAUSE;
    flow_release(VGAMEPAD_CANCEL);
}

// A controller unplugged in play pauses the game, as a window switched away
// does: the player may have lost the pad they were playing with.
static bool play_pause_on_lost_pad()
{
    if (!vgamepad.pad_lost || replay_session_watching() || zk_game.play_state != STATE_PLAY)
        return false;
    zk_game.play_state = STATE_PAUSE;
    return true;
}

void play_input()
{
    if (play_pause_on_lost_pad())
        return;
    play_camera_keys();
    play_selector_keys();
    if (flow.level_zoom < 1.1f)
        play_turn_keys();
    play_check_pick();
    play_ok();
    play_cancel();
}

void play_pass()
{
    play_hold_clock_during_zoom();
    flow.mode = flow_draws_pictures() ? ZK_DRAW : 0;
    if (replay_session_tick())
        play_step();
    replay_session_poll();
    flow_advance_cube();
    flow_frame_or_skip(play_picture, nullptr);
    play_input();
    flow_play_cues();
}

// --- Pause: the pause box and the give-up question. ---

void pause_enter()
{
    flow_gl_depth_test(1);
    menu_sel = 0;
    mwk_system.wave_amplitude = 350.0f;
    pauseexit = 0;
    flow_sfx("select");
}

static void pause_step()
{
    flow_poll_pools();
    mwk_system.wave_amplitude /= 1.02f;
}

static void give_up()
{
    replay_session_game_ended(zk_score_total(), zk_game.level_no);
    flow_curtain_white(0.0f);
    flow_fade_to_white(nullptr, hud_picture);
    if (replay_session_watching()) {
        replay_session_return();  // a watched game ends where it was started from
        return;
    }
    menu_open(MENU_MAIN, MAIN_EXIT, MAIN_OFS, -1);
}

static void pause_ok()
{
    flow_sfx("select");
    if (pauseexit == 0) {
        if (menu_sel == 0) {
            zk_game.play_state = STATE_PLAY;
        } else if (menu_sel == 1) {
            pauseexit = 1;
            menu_sel = 0;
        }
    } else if (menu_sel == 0) {
        pauseexit = 0;
        menu_sel = 1;  // back to the box, EXIT TO MAIN MENU highlighted
    } else if (menu_sel == 1) {
        give_up();
    }
    flow_release(VGAMEPAD_OK);
}

void pause_input()
{
    if (flow_pressed(VGAMEPAD_OK))
        pause_ok();
    if (flow_pressed(VGAMEPAD_CANCEL)) {
        menu_sel = 0;
        flow_release(VGAMEPAD_CANCEL);
        flow_sfx("pick");
    }
    if (flow_pressed(VGAMEPAD_UP)) {
        flow_sfx("pick");
        if (--menu_sel < 0)
            menu_sel = 1;
    }
    if (flow_pressed(VGAMEPAD_DOWN)) {
        flow_sfx("pick");
        if (++menu_sel > 1)
            menu_sel = 0;
    }
}

void pause_pass()
{
    if (replay_session_tick())
        pause_step();
    replay_session_poll();
    flow_frame_or_skip(hud_picture, nullptr);
    pause_input();
}
