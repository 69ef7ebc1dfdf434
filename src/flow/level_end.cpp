// The level end with its AFTERMATH tally and the continue decision, and the
// game over with the hall-of-fame test and the name entry.
#include <cstring>
#include <string>

#include "engine/log.h"
#include "engine/system.h"
#include "flow/flow.h"
#include "frontend/globals.h"
#include "flow/name_keys.h"
#include "frontend/menu_ids.h"
#include "frontend/name_letters.h"
#include "world/camera.h"
#include "world/draw.h"
#include "flow/playon.h"
#include "flow/replay_session.h"
#include "game/awards.h"
#include "game/game.h"
#include "world/particles.h"
#include "game/score.h"
#include "hiscore/hiscore.h"
#include "input/vgamepad.h"

namespace {

const int TALLY_DONE = 50;   // afm once the tally is over (or skipped)
const int NAME_MAX = HISCORE_NAME_SIZE - 1;  // bytes of a hall-of-fame name (UTF-8), its terminator aside
const int TYPING = -1;       // menu_sel while the name is typed on the keyboard: no key ringed

int quota_met() { return zk_game.destroyed >= zk_game.quota; }

// --- The three awards, each added once: by its tally step or by the skip. ---

// zk_score_add ignores amounts that are not positive.
void award_overkill() { zk_score_add(zk_award_overkill(zk_game.destroyed, zk_game.quota)); }

void award_completion()
{
    if (quota_met())
        zk_score_add(zk_award_completion(zk_level_is_last(zk_game.level_no)));
}

void award_modifier() { zk_score_add(zk_award_modifier(zk_game.bonus)); }

void tally_advance()
{
    fxd += 5;
    if (fxd <= 249)
        return;
    fxd = 0;
    if (afm != TALLY_DONE)
        afm++;
    switch (afm) {
    case 3: award_overkill(); flow_sfx("pick"); break;
    case 4: award_completion(); flow_sfx("pick"); break;
    case 5: award_modifier(); flow_sfx("pick"); break;
    default: break;
    }
}

void level_end_picture() { flow_draw_picture(FLOW_PICTURE_LEVEL_END); }
void hud_picture() { flow_draw_picture(FLOW_PICTURE_HUD); }

void skip_tally()
{
    flow_sfx("select");
    if (afm < 3)
        award_overkill();
    if (afm < 4)
        award_completion();
    if (afm < 5)
        award_modifier();
    afm = TALLY_DONE;
    time_fx = 250;
}

// Loads the level that follows a level end and gives the state to go on
// with: its level start, the ending after the last level (ZK_LAST_LEVEL, or
// the last one a shorter level file holds), or the game over when the level
// cannot be loaded (the loader has logged why), never the finished cube again.
int8_t load_what_follows(int replay)
{
    if (replay) {
        if (flow.load_level(zk_game.level_no) != 1)
            return STATE_GAME_OVER;  // the points of the failed try are kept, as when giving up
        zk_score_set(flow.start_score);
        return STATE_LEVEL_START;
    }
    zk_game.level_no++;
    if (zk_game_cleared(zk_game.level_no))
        return STATE_ENDING;
    switch (flow.load_level(zk_game.level_no)) {
    case 1: return STATE_LEVEL_START;
    case 2: return STATE_ENDING;  // the file holds no more levels
    default: return STATE_GAME_OVER;
    }
}

// Ok after the tally: the next level, the ending, or the same level again.
void go_on()
{
    flow_sfx("select");
    playon_level_decided();
    replay_session_level_left(quota_met(), zk_score_total());
    const int replay = !quota_met();
    if (replay)
        zk_game.continues--;
    // Ok is read after Cancel: with both in one poll, going on replaces the
    // give-up, and the curtain closes over the level end's own picture.
    zk_game.play_state = STATE_LEVEL_END;
    flow_fade_to_white(nullptr, hud_picture);
    zk_game.play_state = load_what_follows(replay);
}

}  // namespace

void level_end_enter()
{
    if (zk_game.combo != 0)  // whatever its size, unlike the cash-out in play
        zk_score_add(static_cast<int32_t>(zk_game.combo * zk_game.level_no * 100));
    zk_game.combo = 0;
    flow_stop_music();
    const float yaw = vexil_cam.yaw;
    vexil_cam_set(0, 0, 0, vexil_cam.yaw_target, 0, flow.view_dist, 15);
    vexil_cam.yaw = yaw;
    vexil_cam.yaw_target = -FLOW_PI / 2.0f;  // the camera turns back to the front
    flow.end_spin = 0.0f;
    afm = 0;
    fxd = 0;
    flow_sfx("level_end");
    flow_curtain_white(0.0f);
    if (zk_game.continues == 0)
        zk_game.continues = -1;
    comp = zk_level_is_last(zk_game.level_no) ? 0 : 1;
    zk_game.pick_col = zk_game.pick_plane = -1;
}

void level_end_step()
{
    flow.level_zoom += 0.05f;  // the cube recedes, then turns slowly
    if (flow.level_zoom > 20.0f) {
        flow.level_zoom = 20.0f;
        flow.end_spin += 0.01f;
        if (flow.end_spin > 360.0f)
            flow.end_spin -= 360.0f;
    }
    vexil_cam_update();
    zk_particles_update();
    flow.mode |= ZK_UPDATE;
    time_fx = zk_fx_timer_up(time_fx, 3);
    combo_fx = zk_fx_timer_up(combo_fx, 4);
    bonus_fx = zk_fx_timer_up(bonus_fx, 4);
    tally_advance();
    flow_poll_pools();
}

// Cancel, then Ok, then the skip, each on its own: Cancel and Ok in one poll
// with the quota missed and a continue left give up and then go on, so the
// level is replayed for the continue.
void level_end_input()
{
    const int decided = afm > 5;
    if (decided && flow_pressed(VGAMEPAD_CANCEL) && !quota_met()) {
        flow_sfx("select", 0);
        playon_level_decided();
        zk_game.play_state = STATE_GAME_OVER;  // the player gives up
    }
    if (decided && flow_pressed(VGAMEPAD_OK) && (quota_met() || zk_game.continues > 0))
        go_on();
    if (!decided && flow_pressed(VGAMEPAD_OK | VGAMEPAD_CANCEL))
        skip_tally();  // the next press is the decision
    if (zk_game.play_state != STATE_LEVEL_END)
        flow_stop_all();
}

void level_end_pass()
{
    flow.mode = flow_draws_pictures() ? ZK_DRAW : 0;
    if (replay_session_tick())
        level_end_step();
    replay_session_poll();
    // The cube goes on with every step, drawn or not (a skipped frame, a
    // game played without a window), so that what it does next never
    // depends on the speed of the machine; it stops once the overlays hide it.
    flow_advance_cube(time_fx < 250);
    flow_frame_or_skip(level_end_picture, nullptr);
    level_end_input();
}

// --- Game over ---

namespace {

void go_to_hall_of_fame()
{
    menu_open(MENU_HALLOFFAME, MENU_HALL_BACK, MENU_HALL_OFS, -1);
    replay_session_find_hall_replays();
}

void game_over_fade_step()
{
    if (fxd < 250)
        fxd++;
}

void game_over_draw() { flow_draw_picture(FLOW_PICTURE_GAME_OVER); }

// The last character goes whole, all the bytes of its UTF-8 sequence.
void name_erase()
{
    while (flow.name_len > 0) {
        const unsigned char last = static_cast<unsigned char>(hien[--flow.name_len]);
        hien[flow.name_len] = 0;
        if ((last & 0xC0) != 0x80)
            break;
    }
}

// A character whose bytes the name's field cannot hold whole any more, and a
// space before any letter, are refused without a sound: a name never ends
// in half a character.
void name_append(int code)
{
    const std::string bytes = zk_name_utf8(code);
    if (bytes.empty() || flow.name_len + static_cast<int32_t>(bytes.size()) > NAME_MAX ||
        (code == ' ' && flow.name_len == 0))
        return;
    std::memcpy(hien + flow.name_len, bytes.data(), bytes.size());
    flow.name_len += static_cast<int32_t>(bytes.size());
    flow_sfx("pick");
}

void name_accept()
{
    // Spaces typed last would only show as a gap in the hall of fame.
    while (flow.name_len > 0 && hien[flow.name_len - 1] == ' ')
        hien[--flow.name_len] = 0;
    flow_sfx("select");
    hiscore_add(zk_score_total(), zk_game.level_no);
    // On the disk at once, not only at the end: a game killed, a power cut or
    // another copy of the game saving later keeps the entry. A failure here
    // only goes to the log; the save at the end tries again and says so.
    hiscore_store(MWK_LOG_INFO);
    replay_session_named(hien);
    flow_fade_to_white(game_over_fade_step, game_over_draw);
    go_to_hall_of_fame();
}

void name_move(uint32_t button, int delta)
{
    if (!flow_pressed(button))
        return;
    if (menu_sel == TYPING)
        menu_sel = zk_name_grid_accept();  // back on the grid, at the key that ends the typing
    else
        menu_sel += delta;
    if (menu_sel < 0)
        menu_sel = 0;
    if (menu_sel > zk_name_grid_accept())
        menu_sel = zk_name_grid_accept();
    flow_release(button);
    flow_sfx("pick");
}

void name_ok()
{
    flow_release(VGAMEPAD_OK);
    if (menu_sel >= 0 && menu_sel < zk_name_grid_erase()) {
        name_append(zk_name_grid()[menu_sel]);  // refused without a sound once the field is full
    } else if (menu_sel == zk_name_grid_erase()) {
        name_erase();
        flow_sfx("pick");
    } else if (menu_sel == zk_name_grid_accept() || menu_sel == TYPING) {
        name_accept();
    }
}

// Keys typed since the last pass; the first typed key leaves the grid.
void name_entry_keyboard()
{
    const mwk_settings *s = mwk_system.settings;
    for (;;) {
        const name_key k = name_entry_take_key(menu_sel == TYPING, s ? s->controls : nullptr);
        if (k.action == NAME_KEY_NONE)
            return;
        if (k.action == NAME_KEY_ACCEPT) {
            name_accept();
            return;
        }
        menu_sel = TYPING;
        if (k.action == NAME_KEY_CHAR) {
            name_append(k.code);
        } else {
            name_erase();
            flow_sfx("pick");
        }
    }
}

void name_entry_input()
{
    name_move(VGAMEPAD_LEFT, -1);
    name_move(VGAMEPAD_RIGHT, 1);
    name_move(VGAMEPAD_UP, -zk_name_grid_columns());
    name_move(VGAMEPAD_DOWN, zk_name_grid_columns());
    if (flow_pressed(VGAMEPAD_CANCEL)) {
        name_erase();
        flow_release(VGAMEPAD_CANCEL);
        flow_sfx("pick");
    }
    if (flow_pressed(VGAMEPAD_OK))
        name_ok();
}

}  // namespace

void game_over_enter()
{
    flow_fade_out_all();
    flow.name_entry = 0;
    std::memset(hien, 0, sizeof hien);
    flow.name_len = 0;
    replay_session_game_ended(zk_score_total(), zk_game.level_no);
    // Points still rolling into the score count for the hall of fame; a game
    // watched again scores nothing, and a practice game, which lacks the
    // levels before the one it started at, never enters.
    if (!replay_session_watching() && !replay_session.practice && hiscore_new(zk_score_total())) {
        flow_sfx("hiscore");
        flow.name_entry = 1;
        // Keys pressed during play that no button took must not type now.
        vgamepad_reset();
        name_entry_forget_keys();
    } else {
        flow_sfx("gameover");
        gameover = 1;
    }
    fader = fadeg = fadeb = 1.0f;
    if (zk_game.continues == 0)
        zk_game.continues = -1;
    fxd = 200;
}

void game_over_step()
{
    zk_particles_update();
    fadea -= 0.01f;
    if (fadea < 0.0f)
        fadea = 0.0f;
    flow_poll_pools();
    if (gameover == 1 && fxd != 0)
        fxd--;
}

void game_over_input()
{
    if (flow.name_entry == 1) {
        name_entry_input();
    } else if (gameover == 1 && replay_session_watching()) {
        // A watched game ends on its game over: at a press, or by itself
        // once the words have settled when it was the title's demo.
        const bool demo_done = replay_session.demo && fxd == 0;
        if (demo_done || flow_pressed(VGAMEPAD_OK | VGAMEPAD_CANCEL) || (replay_session.demo && vgamepad.state)) {
            flow_release(VGAMEPAD_OK | VGAMEPAD_CANCEL);
            flow_fade_to_white(game_over_fade_step, game_over_draw);
            replay_session_return();
        }
    } else if (gameover == 1 && flow_pressed(VGAMEPAD_OK | VGAMEPAD_CANCEL)) {
        flow_release(VGAMEPAD_OK | VGAMEPAD_CANCEL);
        flow_fade_to_white(game_over_fade_step, game_over_draw);
        go_to_hall_of_fame();
    }
}

void game_over_pass()
{
    if (flow_take_tick())
        game_over_step();
    // The keyboard first: a key that types is taken before the gamepad
    // could read it as the button it is bound to. A name accepted here has
    // already faded to white and left: nothing of this state is drawn again.
    if (flow.name_entry == 1)
        name_entry_keyboard();
    if (zk_game.play_state == STATE_GAME_OVER) {
        flow_read_buttons();
        flow_frame_or_skip(game_over_draw, nullptr);
        game_over_input();
    }
    if (zk_game.play_state != STATE_GAME_OVER) {
        flow.name_entry = 0;
        gameover = 0;
    }
}
