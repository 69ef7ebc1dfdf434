#include "flow/replay_session.h"

#include <cstring>
#include <ctime>
#include <vector>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/system.h"
#include "flow/flow.h"
#include "flow/playon.h"
#include "flow/your_games_list.h"
#include "frontend/globals.h"
#include "game/game.h"
#include "game/score.h"
#include "hiscore/hiscore.h"
#include "input/vgamepad.h"
#include "lang/lang.h"
#include "replay/replay_store.h"

replay_session_record replay_session;

const char *replay_session_version() { return MWK_VERSION_MAJOR "." MWK_VERSION_MINOR; }

uint32_t replay_session_step()
{
    return replay_session.counting ? flow.steps - replay_session.first_step : 0;
}

uint32_t replay_session_levels_crc()
{
    uint32_t crc = 0;
    replay_file_crc32(mwk_path(MWK_FILE_LEVELS).c_str(), crc);
    return crc;
}

static std::vector<replay_key> hall_keys()
{
    std::vector<replay_key> keys;
    for (const hiscore_entry &e : hiscore_entries)
        keys.push_back({e.score, e.level, std::string(e.name, strnlen(e.name, sizeof e.name))});
    return keys;
}

// --- Recording ---

void replay_session_record_new_game(int difficulty, int start_level)
{
    replay_session = replay_session_record{};
    replay_session.mode = REPLAY_RECORDING;
    replay_session.game.game = replay_session_version();
    replay_session.game.levels_crc = replay_session_levels_crc();
    replay_session.game.difficulty = static_cast<int8_t>(difficulty);
    replay_session.game.start_level = start_level > 1 ? start_level : 1;
    replay_session.practice = replay_practice(replay_session.game) ? 1 : 0;
}

void replay_session_record_continued(const replay_record &kept)
{
    replay_session = replay_session_record{};
    replay_session.mode = REPLAY_RECORDING;
    replay_session.game = kept;
    replay_session.played = std::move(replay_session.game.results);
    replay_session.game.results.clear();
    replay_session.game.continued.push_back(kept.steps);
    replay_session.resume_step = kept.steps;
    replay_session.practice = replay_practice(kept) ? 1 : 0;
}

void replay_session_level_entered()
{
    if (replay_session.mode == REPLAY_OFF || replay_session.ended)
        return;
    if (!replay_session.counting) {
        // A continued game's level starts at the step its replay stands at.
        replay_session.counting = 1;
        replay_session.first_step = flow.steps - replay_session.resume_step;
    }
    replay_session.attempt_open = 1;
}

void replay_session_level_left(int cleared, uint32_t score)
{
    if (replay_session.mode == REPLAY_OFF || !replay_session.attempt_open)
        return;
    replay_session.attempt_open = 0;
    replay_level_result r;
    r.level = zk_game.level_no;
    r.cleared = cleared ? 1 : 0;
    r.score = score;
    replay_session.played.push_back(r);
}

// Ends the recording at the current step with the game's final score.
static void close_recording(uint32_t score, int32_t level)
{
    replay_session_level_left(0, score);
    replay_session.ended = 1;
    replay_session.game.results = replay_session.played;
    replay_session.game.steps = replay_session_step();
    replay_session.game.score = score;
    replay_session.game.level = level < 1 ? 1 : level;
}

static void save_recording()
{
    if (!replay_session.to_store)
        return;
    replay_session.saved_path = replay_store_save(replay_session.game, hall_keys(), std::time(nullptr));
}

// The game being recorded ends (a game over, the ending, a give-up, or the
// program closing mid-game, which cuts it short): its record is closed and
// saved.
static void finish_recording(uint32_t score, int32_t level, int cut_short)
{
    if (replay_session.mode != REPLAY_RECORDING || replay_session.ended || !replay_session.counting)
        return;
    close_recording(score, level);
    replay_session.game.cut_short = cut_short ? 1 : 0;
    save_recording();
}

void replay_session_game_ended(uint32_t score, int32_t level)
{
    if (replay_session.mode == REPLAY_WATCHING && !replay_session.ended) {
        replay_session_level_left(0, score);
        replay_session.ended = 1;
        replay_session.played_steps = replay_session_step();
        const replay_record &g = replay_session.game;
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Replay ended on level %d with %u points (recorded: level %d with %u points)",
                static_cast<int>(level), static_cast<unsigned>(score), static_cast<int>(g.level),
                static_cast<unsigned>(g.score));
        return;
    }
    finish_recording(score, level, 0);
    playon_game_over();
}

void replay_session_named(const char *name)
{
    if (replay_session.mode != REPLAY_RECORDING || !replay_session.ended)
        return;
    replay_session.game.name = name;
    if (replay_session.saved_path.empty() || !replay_store_rewrite(replay_session.saved_path, replay_session.game))
        return;
    replay_store_prune(hall_keys(), REPLAY_STORE_OTHERS, replay_session.saved_path);
}

void replay_session_program_ends(uint32_t score, int32_t level) { finish_recording(score, level, 1); }

// --- Watching ---

int replay_session_watch(const std::string &path, int demo, std::string &why)
{
    replay_record game;
    if (!replay_read(path.c_str(), game, why)) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Replay %s refused: %s", path.c_str(), why.c_str());
        return 0;
    }
    if (game.game != replay_session_version()) {
        why = "a replay of version " + game.game;
    } else if (game.levels_crc != replay_session_levels_crc()) {
        why = LANG_N("a replay of other levels");
    } else {
        replay_session = replay_session_record{};
        replay_session.mode = REPLAY_WATCHING;
        replay_session.demo = demo ? 1 : 0;
        // A game taken over becomes practice where it was taken over.
        replay_session.practice = game.start_level > 1 ? 1 : 0;
        replay_session.game = std::move(game);
        return 1;
    }
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Replay %s refused: %s", path.c_str(), why.c_str());
    return 0;
}

int replay_session_watching() { return replay_session.mode == REPLAY_WATCHING; }

void replay_session_set_return(int8_t state, int8_t menu_screen)
{
    replay_session.back_state = state;
    replay_session.back_menu = menu_screen;
    replay_session.back_row = static_cast<int8_t>(menu_sel);
    replay_session.back_ofs = static_cast<int8_t>(menu_ofs);
}

void replay_session_return()
{
    const replay_session_record was = replay_session;
    replay_session_stop_watching();
    flow_stop_all();
    fadea = 1.0f;  // the curtain clears over what comes back
    gameover = 0;
    flow.name_entry = 0;
    if (was.back_state == STATE_TITLE) {
        zk_game.play_state = STATE_TITLE;
        return;
    }
    menu_open(was.back_menu, was.back_row, was.back_ofs, -1);
}

void replay_session_stop_watching()
{
    if (replay_session.mode != REPLAY_WATCHING)
        return;
    // The tries of the game watched stay readable (the simulator compares
    // them with the recording).
    replay_session_record off;
    off.played = std::move(replay_session.played);
    off.played_steps = replay_session.played_steps;
    replay_session = std::move(off);
}

static std::string hall_paths[HISCORE_COUNT];

std::vector<std::string> replay_session_hall_replays() { return replay_store_find_all(hall_keys()); }

void replay_session_find_hall_replays()
{
    your_games_refresh();  // the page beside the hall of fame
    const std::vector<std::string> paths = replay_session_hall_replays();
    for (int i = 0; i < HISCORE_COUNT; ++i) {
        hall_paths[i] = paths[i];
        menu_hall_replay[i] = hall_paths[i].empty() ? 0 : 1;
    }
}

std::string replay_session_hall_path(int row)
{
    return row >= 0 && row < HISCORE_COUNT ? hall_paths[row] : std::string();
}

void replay_session_start_game()
{
    zk_game_reset();
    zk_game.difficulty = replay_session.game.difficulty;
    zk_game.level_no = replay_session.game.start_level;
    if (!flow.load_level || flow.load_level(zk_game.level_no) != 1) {
        replay_session_return();  // the loader has logged why
        return;
    }
    zk_game.play_state = STATE_LEVEL_START;
}

// --- The controllers' input ---

// The next recorded press, when it belongs to the current step.
static const replay_input *press_due()
{
    const replay_session_record &s = replay_session;
    if (s.next_input >= s.game.inputs.size())
        return nullptr;
    const replay_input &in = s.game.inputs[s.next_input];
    return in.step <= replay_session_step() ? &in : nullptr;
}

// --- Taking over ---

namespace {

bool in_a_level()
{
    const int8_t state = zk_game.play_state;
    return state == STATE_LEVEL_START || state == STATE_PLAY || state == STATE_PAUSE || state == STATE_LEVEL_END;
}

// Whether the watched game has come to where it was first taken over: the
// inputs before it given, its step reached.
bool at_or_past_take_over(const replay_session_record &s)
{
    const replay_record &g = s.game;
    return g.taken_over && s.next_input >= g.taken_over_inputs && replay_session_step() >= g.taken_over_step;
}

}  // namespace

int replay_session_take_over()
{
    replay_session_record &s = replay_session;
    if (s.mode != REPLAY_WATCHING || !s.counting || s.ended || !in_a_level())
        return 0;
    replay_record &g = s.game;
    g.inputs.resize(s.next_input);
    // A game taken over twice stays practice from where it first was.
    if (!at_or_past_take_over(s)) {
        g.taken_over = 1;
        g.taken_over_step = replay_session_step();
        g.taken_over_inputs = static_cast<uint32_t>(s.next_input);
    }
    // What the watched game did after this step is not this game's.
    while (!g.continued.empty() && g.continued.back() > replay_session_step())
        g.continued.pop_back();
    g.results.clear();  // the tries so far are in `played`
    g.name.clear();
    g.cut_short = 0;
    s.mode = REPLAY_RECORDING;
    s.demo = 0;
    s.to_store = 1;
    s.practice = 1;
    s.saved_path.clear();
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Replay taken over at step %u on level %d",
            static_cast<unsigned>(replay_session_step()), static_cast<int>(zk_game.level_no));
    return 1;
}

int replay_session_tick()
{
    if (replay_session_watching() && replay_session.counting && press_due())
        return 0;  // the presses of this step come first, one a pass
    return flow_take_tick();
}

void replay_session_poll()
{
    flow_read_buttons();
    if (replay_session_watching()) {
        // The player's own keys only take the game over or end the
        // watching (see the flow's watch checks); the controllers get the
        // recorded press.
        replay_session.player_buttons = vgamepad.state;
        // Ok takes the game over from this step on, and no button of this
        // pass reaches it.
        if ((vgamepad.state & VGAMEPAD_OK) && replay_session_take_over()) {
            vgamepad_reset();
            vgamepad.state = 0;
            playon_taken_over();
            return;
        }
        // Cancel ends the watching; in the title's demo, any other key does.
        const bool leave = replay_session.demo ? (vgamepad.state != 0 || vgamepad_listen() != VGAMEPAD_NO_KEY)
                                               : (vgamepad.state & VGAMEPAD_CANCEL) != 0;
        if (leave) {
            vgamepad_reset();
            replay_session_return();
            return;
        }
        if (!replay_session.practice && at_or_past_take_over(replay_session))
            replay_session.practice = 1;
        const replay_input *in = replay_session.counting ? press_due() : nullptr;
        vgamepad.state = in ? in->buttons : 0;
        if (in)
            replay_session.next_input++;
        return;
    }
    const uint32_t taken = vgamepad.state & REPLAY_BUTTON_MASK;
    if (replay_session.mode == REPLAY_RECORDING && replay_session.counting && !replay_session.ended && taken) {
        replay_input in;
        in.step = replay_session_step();
        in.buttons = static_cast<uint16_t>(taken);
        replay_session.game.inputs.push_back(in);
    }
}
