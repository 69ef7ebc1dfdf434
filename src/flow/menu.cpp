// The menu controller: which screen is shown, the slides between screens,
// the highlighted item, the action of every item, the settings snapshots and
// the capture of ten new keys.
#include <allegro.h>

#include <cctype>
#include <string>

#include "audio/musica.h"
#include "engine/log.h"
#include "engine/system.h"
#include "flow/demo.h"
#include "flow/outputs.h"
#include "frontend/globals.h"
#include "flow/replay_session.h"
#include "frontend/screens.h"
#include "game/game.h"
#include "game/score.h"
#include "input/vgamepad.h"

namespace {

struct menu_screen {
    int32_t last_item;   // highlighted by Cancel; -1: Cancel is ignored
    int32_t items;       // the range of Up and Down; 0: they are ignored
    void (*draw)();
};

const menu_screen menu_screens[] = {
    {MAIN_EXIT, MAIN_ITEMS, menu_main},         // MENU_MAIN
    {1, 2, menu_exitconfirm},                   // MENU_EXITCONFIRM
    {MENU_HALL_BACK, MENU_HALL_BACK + 1, menu_halloffame},  // MENU_HALLOFFAME: the entries, BACK
    {3, 4, menu_options},                       // MENU_OPTIONS
    {3, 4, menu_setaudio},                      // MENU_SETAUDIO
    {2, 3, menu_setcontrols},                   // MENU_SETCONTROLS
    {PERF_RESET, PERF_ITEMS, menu_setperf},     // MENU_SETPERF
    {-1, 0, menu_definingcontrols},             // MENU_DEFININGCONTROLS
    {3, 4, menu_newgame},                       // MENU_NEWGAME
    // HOW TO PLAY, a screen a page: Cancel leaves, Left and Right turn pages.
    {-1, 0, menu_howto},
    {-1, 0, menu_howto},
    {-1, 0, menu_howto},
    {-1, 0, menu_howto},
};
static_assert(sizeof menu_screens / sizeof menu_screens[0] == MENU_HOWTO_LAST + 1,
              "a screen for every menu number");

bool on_howto() { return menu_sys >= MENU_HOWTO && menu_sys <= MENU_HOWTO_LAST; }

const menu_screen *current_screen()
{
    if (menu_sys < 0 || menu_sys > MENU_HOWTO_LAST)
        return nullptr;
    return &menu_screens[menu_sys];
}

mwk_settings &settings() { return *mwk_system.settings; }

// A page of HOW TO PLAY, or the end of the menu (START, QUIT): the
// highlight stays where it is.
void slide_to(int32_t to, int32_t direction) { menu_open(to, menu_sel, menu_ofs, direction); }

// The main menu, from any screen that leads back to it.
void back_to_main(int32_t sel) { menu_open(MENU_MAIN, sel, MAIN_OFS, -1); }

void volumes_follow()
{
    musica_system.volume[MUSICA_POOL_MUS] = static_cast<uint8_t>(settings().music & 0xff);
    musica_system.volume[MUSICA_POOL_SFX] = static_cast<uint8_t>(settings().sfx & 0xff);
}

int32_t toggled(int32_t value, int32_t on) { return value != 0 ? 0 : on; }

int32_t clamped(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : value > high ? high : value;
}

void controls_set_from(const int32_t *codes)
{
    for (int i = 0; i < MWK_CONTROL_COUNT; ++i)
        settings().controls[i] = codes[i];
    vgamepad_set(settings().controls);
}

// --- Ok, screen by screen ---

void ok_main()
{
    switch (menu_sel) {
    case MAIN_START: menu_open(MENU_NEWGAME, 3, 0, 1); break;
    case MAIN_HOWTO: menu_open(MENU_HOWTO, 0, 0, 1); break;
    case MAIN_OPTIONS: menu_open(MENU_OPTIONS, 3, 0, 1); break;
    case MAIN_HALLOFFAME:
        menu_open(MENU_HALLOFFAME, MENU_HALL_BACK, MENU_HALL_OFS, 1);
        replay_session_find_hall_replays();
        break;
    case MAIN_EXIT: menu_open(MENU_EXITCONFIRM, 0, 0, 1); break;
    }
}

void ok_exitconfirm()
{
    if (menu_sel == 0) {
        back_to_main(MAIN_EXIT);
    } else if (menu_sel == 1) {
        flow_fade_out_all();
        slide_to(MENU_QUIT, 1);
    }
}

void ok_options()
{
    mwk_settings &s = settings();
    switch (menu_sel) {
    case 0:
        menu_open(MENU_SETAUDIO, 3, 0, 1);
        flow.snap_music = s.music;
        flow.snap_sfx = s.sfx;
        break;
    case 1:
        menu_open(MENU_SETCONTROLS, 1, 1, 1);
        for (int i = 0; i < MWK_CONTROL_COUNT; ++i)
            flow.snap_controls[i] = s.controls[i];
        break;
    case 2:
        menu_open(MENU_SETPERF, PERF_SAVE, PERF_OFS, 1);
        flow.snap_detail = s.detail;
        flow.snap_aggressive_task = mwk_settings_task(&s);
        flow.snap_fullscreen = s.fullscreen;
        flow.snap_block_symbols = s.block_symbols;
        break;
    case 3: back_to_main(MAIN_OPTIONS); break;
    }
}

void ok_setaudio()
{
    mwk_settings &s = settings();
    switch (menu_sel) {
    case 0: s.music = toggled(s.music, 127); volumes_follow(); break;
    case 1: s.sfx = toggled(s.sfx, 127); volumes_follow(); break;
    case 2: menu_open(MENU_OPTIONS, 0, 0, -1); break;
    case 3:
        s.music = flow.snap_music;
        s.sfx = flow.snap_sfx;
        volumes_follow();
        break;
    }
}

void ok_setcontrols()
{
    switch (menu_sel) {
    case 0:
        menu_open(MENU_DEFININGCONTROLS, 0, 0, 0);  // straight into the capture
        break;
    case 1:
        vgamepad_set(settings().controls);
        menu_open(MENU_OPTIONS, 1, 0, -1);
        break;
    case 2: controls_set_from(flow.snap_controls); break;
    }
}

void ok_setperf()
{
    mwk_settings &s = settings();
    switch (menu_sel) {
    case PERF_SYMBOLS: s.block_symbols = toggled(s.block_symbols, 1); break;
    case PERF_FULLSCREEN: s.fullscreen = toggled(s.fullscreen, 1); break;
    case PERF_EYECANDY: s.detail = toggled(s.detail, 1); break;
    case PERF_TASK: mwk_settings_set_task(&s, toggled(mwk_settings_task(&s), 2)); break;
    case PERF_SAVE: menu_open(MENU_OPTIONS, 2, 0, -1); break;
    case PERF_RESET:
        s.block_symbols = flow.snap_block_symbols;
        s.detail = flow.snap_detail;
        mwk_settings_set_task(&s, flow.snap_aggressive_task);
        s.fullscreen = flow.snap_fullscreen;
        break;
    }
}

void ok_newgame()
{
    if (menu_sel == 3) {
        back_to_main(MAIN_START);
        return;
    }
    if (menu_sel < 0 || menu_sel > 2)
        return;
    zk_game.difficulty = static_cast<int8_t>(menu_sel + 1);
    zk_game_reset();
    const int loaded = flow.load_level ? flow.load_level(1) : 0;
    if (loaded == 0) {
        slide_to(MENU_QUIT, 1);  // the loader has logged why
    } else if (loaded == 2) {
        // A level file without a single level: there is nothing to start, and
        // the cube in memory is not a level of it.
        mwk_log(MWK_LOG_ERROR, MWK_NODEBUG, "No levels in level.dat");
        back_to_main(MAIN_START);
    } else {
        slide_to(MENU_START, 1);
        replay_session_record_new_game(zk_game.difficulty);
    }
}

void menu_draw();

// A line under the hall of fame's rows for a few seconds, in capitals.
void menu_show_notice(const std::string &text)
{
    flow_sfx("pick");
    size_t i = 0;
    for (; i < text.size() && i + 1 < sizeof menu_notice; ++i)
        menu_notice[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    menu_notice[i] = '\0';
    menu_notice_steps = 240;
}

// The hall of fame: Ok on BACK returns to the main menu, Ok on an entry
// whose game was kept plays it again.
void ok_halloffame()
{
    if (menu_sel >= MENU_HALL_BACK || menu_sel < 0) {
        back_to_main(MAIN_HALLOFFAME);
        return;
    }
    const std::string path = replay_session_hall_path(menu_sel);
    std::string why = "no replay of this game is kept";
    if (!path.empty() && replay_session_watch(path, 0, why)) {
        replay_session_set_return(STATE_MENU, MENU_HALLOFFAME);
        flow_fade_to_white(nullptr, menu_draw);
        replay_session_start_game();
        return;
    }
    menu_show_notice(why);
}

// HOW TO PLAY: the next page, or the main menu after the last.
void howto_next()
{
    if (menu_sys < MENU_HOWTO_LAST)
        slide_to(menu_sys + 1, 1);
    else
        back_to_main(MAIN_HOWTO);
}

void menu_ok()
{
    if (on_howto()) {
        howto_next();
        return;
    }
    switch (menu_sys) {
    case MENU_MAIN: ok_main(); break;
    case MENU_EXITCONFIRM: ok_exitconfirm(); break;
    case MENU_HALLOFFAME: ok_halloffame(); break;
    case MENU_OPTIONS: ok_options(); break;
    case MENU_SETAUDIO: ok_setaudio(); break;
    case MENU_SETCONTROLS: ok_setcontrols(); break;
    case MENU_SETPERF: ok_setperf(); break;
    case MENU_NEWGAME: ok_newgame(); break;
    default: break;  // the capture screen: only the sound
    }
}

void menu_cancel()
{
    if (on_howto()) {
        // Read or not, Cancel leaves the pages at once.
        flow_sfx("pick");
        back_to_main(MAIN_HOWTO);
        flow_release(VGAMEPAD_CANCEL);
        return;
    }
    const menu_screen *screen = current_screen();
    if (!screen || screen->last_item < 0)
        return;
    menu_sel = screen->last_item;
    if (menu_sys != MENU_HALLOFFAME) {
        flow_sfx("pick");
        flow_sfx("select", 0);  // silences a "select" still sounding
    }
    flow_release(VGAMEPAD_CANCEL);
}

void menu_up_down()
{
    const menu_screen *screen = current_screen();
    if (!screen || screen->items == 0)
        return;
    if (flow_pressed(VGAMEPAD_UP)) {
        flow_sfx("pick");
        if (--menu_sel < 0)
            menu_sel = screen->items - 1;
        flow_release(VGAMEPAD_UP);
    }
    if (flow_pressed(VGAMEPAD_DOWN)) {
        flow_sfx("pick");
        if (++menu_sel > screen->items - 1)
            menu_sel = 0;
        flow_release(VGAMEPAD_DOWN);
    }
}

void audio_left_right(int32_t delta)
{
    mwk_settings &s = settings();
    if (menu_sel == 0)
        s.music += delta;
    else if (menu_sel == 1)
        s.sfx += delta;
    s.music = clamped(s.music, 0, 255);
    s.sfx = clamped(s.sfx, 0, 255);
    volumes_follow();
}

void perf_left_right(int32_t delta)
{
    mwk_settings &s = settings();
    const int32_t on = delta > 0 ? 1 : 0;
    if (menu_sel == PERF_SYMBOLS)
        s.block_symbols = on;
    else if (menu_sel == PERF_FULLSCREEN)
        s.fullscreen = on;
    else if (menu_sel == PERF_EYECANDY)
        s.detail = on;
    else if (menu_sel == PERF_TASK)
        mwk_settings_set_task(&s, clamped(mwk_settings_task(&s) + delta, 0, 2));
}

// HOW TO PLAY: Right turns to the next page (not past the last), Left back.
void howto_left_right(int32_t delta)
{
    if (delta > 0 && menu_sys < MENU_HOWTO_LAST)
        slide_to(menu_sys + 1, 1);
    else if (delta < 0 && menu_sys > MENU_HOWTO)
        slide_to(menu_sys - 1, -1);
}

void menu_left_right()
{
    if (menu_sys != MENU_SETAUDIO && menu_sys != MENU_SETPERF && !on_howto())
        return;
    const uint32_t buttons[2] = {VGAMEPAD_LEFT, VGAMEPAD_RIGHT};
    for (uint32_t button : buttons) {
        if (!flow_pressed(button))
            continue;
        flow_sfx("pick");
        const int32_t delta = button == VGAMEPAD_LEFT ? -1 : 1;
        if (menu_sys == MENU_SETAUDIO)
            audio_left_right(delta);
        else if (menu_sys == MENU_SETPERF)
            perf_left_right(delta);
        else
            howto_left_right(delta);
        flow_release(button);
        if (menu_dir != 0)
            return;  // a page turns: a second press of this pass goes, as presses during a slide do
    }
}

// The four slide rules, tested one after the other in the same step.
void menu_slide()
{
    if (menu_dir == 1 && menu_fx < 0.0f) {
        menu_fx /= 1.2f;
        if (menu_fx > -1.0f) {
            menu_dir = 0;
            menu_fx = 0.0f;
        }
    }
    if (menu_dir == 1 && menu_fx >= 0.0f) {
        if (menu_fx == 0.0f)
            menu_fx = 1.0f;
        menu_fx *= 1.2f;
        if (menu_fx > 640.0f) {
            menu_sys = menu_tar;
            menu_fx = -640.0f;
        }
    }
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

void menu_draw()
{
    menu_background();
    if (const menu_screen *screen = current_screen())
        screen->draw();
    fade_curtain();
}

}  // namespace

void menu_step()
{
    if (++time_fx > 100)
        time_fx -= 100;
    if (menu_notice_steps > 0 && --menu_notice_steps == 0)
        menu_notice[0] = '\0';
    flow_poll_pools();
    // The capture reads the keys itself: a poll would consume a press of a
    // key bound now (Space for Ok, say) before the capture could take it.
    if (menu_sys != MENU_DEFININGCONTROLS)
        flow_read_buttons();
    demo_idle_step(menu_sys == MENU_MAIN && menu_tar == MENU_MAIN && menu_dir == 0);
    menu_slide();
    menu_curtain();
}

void menu_key_capture()
{
    mwk_settings &s = settings();
    const int32_t k = vgamepad_listen();
    bool cancelled = false;
    if (key[KEY_F1]) {
        flow_sfx("select");
        cancelled = true;
        key[KEY_F1] = 0;
    } else if (k & VGAMEPAD_KEYBOARD) {
        flow_sfx("pick");
        bool taken = false;
        for (int i = 0; i < menu_sel && i < MWK_CONTROL_COUNT; ++i)
            taken = taken || s.controls[i] == k;
        if (!taken && menu_sel >= 0 && menu_sel < MWK_CONTROL_COUNT)
            s.controls[menu_sel++] = k;
        key[vgamepad_controlcode_stripmethod(k)] = 0;  // a held key is captured once
    }
    if (cancelled || menu_sel >= MWK_CONTROL_COUNT) {
        vgamepad_set(s.controls);
        vgamepad_reset();  // the keys pressed for the capture are not presses of the new buttons
        // A cancelled capture leaves REDEFINE CONTROLS highlighted, and the
        // controls screen's next frame puts the snapshot back.
        menu_open(MENU_SETCONTROLS, cancelled ? 0 : 1, 1, 0);
        flow.controls_restore_due = cancelled ? 1 : 0;
    }
}

void menu_frame_before()
{
    if (flow.controls_restore_due) {
        controls_set_from(flow.snap_controls);  // the end of a cancelled capture
        flow.controls_restore_due = 0;
    }
}

void menu_frame_after()
{
    if (menu_sys == MENU_DEFININGCONTROLS)
        menu_key_capture();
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
    if (menu_dir != 0)
        return;
    menu_up_down();
    menu_left_right();
}

void menu_pass()
{
    if (flow_take_tick())
        menu_step();
    const int framed = flow_frame_due();
    if (framed)
        menu_frame_before();
    flow_frame_or_skip(menu_draw, nullptr);
    if (framed)
        menu_frame_after();
    menu_input();
    demo_start_if_due(STATE_MENU);
}
