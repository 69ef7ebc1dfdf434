#include "sim.h"

#include <allegro.h>

#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/system.h"
#include "flow/flow.h"
#include "frontend/globals.h"
#include "game/game.h"
#include "game/level.h"
#include "game/score.h"
#include "hiscore/hiscore.h"
#include "input/vgamepad.h"

namespace {

mwk_settings sim_settings;
klv_level loaded;
int loaded_index = 1;
std::string level_path;
flow_loop loop;  // main's loop, driven one pass at a time

const char *const button_names[VGAMEPAD_BUTTONS] = {
    "Up", "Down", "Left", "Right", "RotLeft", "RotRight", "Ok", "Cancel", "CamLeft", "CamRight",
};

// The levels of the simulated game: a level source holds only the level
// number given on the command line, a level data file holds its own count.
// A level that is not there gives 2, as zk_load_level does past the end.
int sim_load_level(int index)
{
    if (index != loaded_index) {
        klv_level other;
        std::string error;
        if (!sim_level_is_data_file(level_path) || !sim_level_read(level_path, index, &other, &error))
            return 2;
        loaded = other;
        loaded_index = index;
    }
    return sim_level_install(loaded);
}

bool in_level(int8_t state)
{
    return state == STATE_LEVEL_START || state == STATE_PLAY || state == STATE_PAUSE ||
           state == STATE_LEVEL_END;
}

const char *state_name(int8_t state)
{
    switch (state) {
    case STATE_PLAY: return "PLAY";
    case STATE_PAUSE: return "PAUSE";
    case STATE_LEVEL_END: return "LEVEL_END";
    default: return "OTHER";
    }
}

}  // namespace

bool sim_cube_at_rest()
{
    const zk_level *level = zk_game.level;
    if (!level)
        return true;
    if (level->busy)
        return false;
    const int n = level->size;
    for (int p = 0; p < n; ++p) {
        const zk_plane *plane = level->planes[p];
        if (plane->rot_dir != 0)
            return false;
        for (int k = 0; k < n * n; ++k)
            if (plane->blocks[k].tex && (plane->blocks[k].dying || plane->blocks[k].fall_dist))
                return false;
    }
    return true;
}

namespace {

char kind_char(int tex) { return tex ? static_cast<char>('0' + tex) : '.'; }

void print_state(std::ostream &out)
{
    const zk_level *level = zk_game.level;
    out << "state=" << state_name(zk_game.play_state) << " score=" << zk_score_total()
        << " destroyed=" << zk_game.destroyed << " quota=" << zk_game.quota
        << " combo=" << zk_game.combo << " bonus=" << zk_game.bonus
        << " clock=" << static_cast<int>(zk_game.clock)
        << " busy=" << (level ? static_cast<int>(level->busy) : 0)
        << " pick=" << static_cast<int>(zk_game.pick_col) << ',' << static_cast<int>(zk_game.pick_plane)
        << " sel=" << (level ? static_cast<int>(level->sel_col) : 0) << ','
        << (level ? static_cast<int>(level->sel_plane) : 0) << '\n';
}

void print_front(std::ostream &out)
{
    const zk_level *level = zk_game.level;
    const int n = level ? level->size : 0;
    for (int p = 0; p < n; ++p) {
        for (int x = 0; x < n; ++x)
            out << (x ? " " : "") << kind_char(level->planes[p]->blocks[x + (n - 1) * n].tex);
        out << '\n';
    }
}

// The cube in the level source format, with the clock and quota in play.
void print_cube(std::ostream &out)
{
    const zk_level *level = zk_game.level;
    const int n = level ? level->size : 0;
    out << "size " << n << "\nclock " << static_cast<int>(zk_game.clock) << "\nquota "
        << zk_game.quota << '\n';
    for (int p = 0; p < n; ++p) {
        out << "plane " << p << '\n';
        for (int row = 0; row < n; ++row) {
            for (int x = 0; x < n; ++x)
                out << (x ? " " : "") << kind_char(level->planes[p]->blocks[x + row * n].tex);
            out << '\n';
        }
    }
}

// Keys of the pressed buttons are down for exactly one pass.
std::vector<int> pressed_keys;

void release_pressed()
{
    for (int k : pressed_keys)
        key[k] = 0;
    pressed_keys.clear();
}

void run_passes(long n)
{
    for (long i = 0; i < n; ++i)
        sim_step();
}

bool press(const std::vector<std::string> &names, std::string *error)
{
    uint32_t buttons = 0;
    for (size_t i = 1; i < names.size(); ++i) {
        int b = 0;
        while (b < VGAMEPAD_BUTTONS && names[i] != button_names[b])
            ++b;
        if (b == VGAMEPAD_BUTTONS) {
            *error = "unknown button '" + names[i] + "'";
            return false;
        }
        buttons |= 1u << b;
    }
    sim_press(buttons);
    return true;
}


bool count_arg(const std::vector<std::string> &w, long *n)
{
    if (w.size() != 2)
        return false;
    char *end = nullptr;
    *n = std::strtol(w[1].c_str(), &end, 10);
    return *end == '\0' && *n >= 0 && *n <= 100000000;
}

}  // namespace

// Play, or a level end whose tally still runs: the awards come with steps 3
// to 5, and from step 6 on the next Ok or Cancel is the player's decision.
bool sim_tally_running()
{
    if (zk_game.play_state == STATE_PLAY)
        return true;
    return zk_game.play_state == STATE_LEVEL_END && afm <= 5;
}

void sim_press(uint32_t buttons)
{
    for (int b = 0; b < VGAMEPAD_BUTTONS; ++b) {
        if (!(buttons & (1u << b)))
            continue;
        const int code = vgamepad_controlcode_stripmethod(sim_settings.controls[b]);
        if (code >= 0 && code < KEY_MAX) {
            key[code] = 1;
            pressed_keys.push_back(code);
        }
    }
}

void sim_step()
{
    sim_pass();
    release_pressed();
}

flow_loop sim_loop() { return loop; }
void sim_set_loop(const flow_loop &at) { loop = at; }

void sim_pass()
{
    const flow_state *s = flow_loop_next(loop);
    if (!s || !in_level(s->id))
        return;  // the game has left play: menus, game over and ending are not simulated
    s->pass();
    // The state the pass chose is entered at once, as in the game: whatever
    // is printed next is a state the game passes through.
    flow_loop_next(loop);
}

bool sim_start(const sim_options &options, std::string *error)
{
    klv_level level;
    if (!sim_level_read(options.path, options.level_no, &level, error))
        return false;
    if (!sim_start_level(level, options.difficulty, options.level_no)) {
        *error = options.path + ": the level cannot be set up";
        return false;
    }
    // A data file plays on to its next level.
    level_path = options.path;
    return true;
}

namespace {

// The records of a headless game on `level` as level `level_no`: settings,
// gamepad, hall of fame, the game itself. False when the cube cannot be set up.
bool prepare_game(const klv_level &level, int difficulty, int level_no)
{
    mwk_settings_defaults(&sim_settings);
    mwk_system.settings = &sim_settings;
    vgamepad_set(sim_settings.controls);
    hiscore_set_defaults();
    release_pressed();

    flow.headless = 1;
    flow.load_level = sim_load_level;
    loaded = level;
    loaded_index = level_no;
    level_path.clear();

    zk_game_reset();
    zk_game.difficulty = static_cast<int8_t>(difficulty);
    zk_game.level_no = level_no;
    return sim_load_level(level_no) != 0;
}

}  // namespace

bool sim_start_game(const std::string &levels, int difficulty, std::string *error, int start_level)
{
    klv_level level;
    if (!sim_level_read(levels, start_level, &level, error))
        return false;
    if (!prepare_game(level, difficulty, start_level)) {
        *error = levels + ": level " + std::to_string(start_level) + " cannot be set up";
        return false;
    }
    level_path = levels;
    // The first level's start, as the menu's START leaves the game: its
    // banner waits for Ok as in the game.
    zk_game.play_state = STATE_LEVEL_START;
    loop = flow_loop{};
    flow_loop_next(loop);
    return true;
}

bool sim_in_game() { return in_level(zk_game.play_state); }

bool sim_start_level(const klv_level &level, int difficulty, int level_no)
{
    if (!prepare_game(level, difficulty, level_no))
        return false;
    // The level start is entered, its banner ends as Ok or Cancel ends it,
    // and level play is entered: the zoom-in comes next.
    zk_game.play_state = STATE_LEVEL_START;
    loop = flow_loop{};
    flow_loop_next(loop);
    zk_game.play_state = STATE_PLAY;
    flow_loop_next(loop);
    return true;
}

int sim_run_script(std::istream &in, std::ostream &out, std::ostream &err)
{
    int line_no = 0;
    for (std::string line; std::getline(in, line);) {
        ++line_no;
        std::istringstream words_in(line.substr(0, line.find('#')));
        std::vector<std::string> w;
        for (std::string word; words_in >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        std::string error;
        long n = 0;
        bool ok = true;
        if (w[0] == "press") {
            ok = press(w, &error);
        } else if (w[0] == "tick") {
            ok = count_arg(w, &n);
            if (ok)
                run_passes(n);
            else
                error = "tick needs a count";
        } else if (w[0] == "settle" && w.size() == 1) {
            for (long i = 0; i < 100000; ++i) {
                run_passes(1);
                if (sim_cube_at_rest() || zk_game.play_state != STATE_PLAY)
                    break;
            }
        } else if (w[0] == "finish" && w.size() == 1) {
            for (long i = 0; i < 10000000 && sim_tally_running(); ++i)
                run_passes(1);
        } else if (w[0] == "state" && w.size() == 1) {
            print_state(out);
        } else if (w[0] == "front" && w.size() == 1) {
            print_front(out);
        } else if (w[0] == "cube" && w.size() == 1) {
            print_cube(out);
        } else {
            ok = false;
            error = "unknown command '" + line + "'";
        }
        if (!ok) {
            err << "kestrix-sim: line " << line_no << ": " << error << '\n';
            return 1;
        }
    }
    out.flush();
    return 0;
}
