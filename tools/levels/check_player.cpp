#include "check_player.h"

#include <algorithm>
#include <vector>

#include "flow/flow.h"
#include "flow/globals.h"
#include "game/game.h"
#include "game/level.h"
#include "game/score.h"
#include "input/vgamepad.h"
#include "sim.h"
#include "sim_snapshot.h"

namespace {

// Passes allowed for one wait (a long chain on a 9 cube needs a few thousand).
const long WAIT_LIMIT = 20000;

enum move_kind { MOVE_CW, MOVE_CCW, MOVE_SWAP };

struct move {
    move_kind kind;
    int col, plane;    // the turned plane, or the picked block
    int col2, plane2;  // where the picked block is dropped
};

struct trial {
    bool done = false;    // the move could be made
    uint32_t gain = 0;    // blocks destroyed by it and its chain
    int idle = 0;         // idle ticks it cost
};

int cube_size() { return zk_game.level->size; }

bool in_play() { return zk_game.play_state == STATE_PLAY; }

// A move can start: play is on, the zoom-in is over and nothing moves.
bool ready() { return in_play() && flow.level_zoom < 1.1f && sim_cube_at_rest(); }

// Idle ticks left before the clock runs out.
int idle_left() { return zk_game.clock * 60 - zk_game.clock_ticks; }

// Forward distance from `from` to `to` on a wrapping axis of n cells.
int ahead(int from, int to, int n) { return ((to - from) % n + n) % n; }

int axis_distance(int from, int to, int n)
{
    const int d = ahead(from, to, n);
    return std::min(d, n - d);
}

// Selector keys for one step toward (col, plane), the short way round.
uint32_t step_keys(int col, int plane, bool use_col)
{
    const zk_level *level = zk_game.level;
    const int n = cube_size();
    uint32_t keys = 0;
    if (use_col) {
        const int d = ahead(level->sel_col, col, n);
        if (d)
            keys |= d <= n / 2 ? VGAMEPAD_RIGHT : VGAMEPAD_LEFT;
    }
    const int d = ahead(level->sel_plane, plane, n);
    if (d)
        keys |= d <= n / 2 ? VGAMEPAD_DOWN : VGAMEPAD_UP;
    return keys;
}

// Moves the selector one step per pass, while the cube may still be busy,
// and presses `action` with the step that arrives once the cube is ready
// (selector keys act before turns and Ok in the same pass).
bool travel_and_press(int col, int plane, bool use_col, uint32_t action)
{
    const int n = cube_size();
    for (long i = 0; i < WAIT_LIMIT && in_play(); ++i) {
        const zk_level *level = zk_game.level;
        const bool arrives = (!use_col || axis_distance(level->sel_col, col, n) <= 1) &&
                             axis_distance(level->sel_plane, plane, n) <= 1;
        const uint32_t keys = step_keys(col, plane, use_col);
        if (arrives && ready()) {
            sim_press(keys | action);
            sim_step();
            return true;
        }
        sim_press(keys);
        sim_step();
    }
    return false;
}

bool make_move(const move &m)
{
    if (m.kind != MOVE_SWAP)
        return travel_and_press(0, m.plane, false,
                                m.kind == MOVE_CW ? VGAMEPAD_ROTRIGHT : VGAMEPAD_ROTLEFT);
    if (!travel_and_press(m.col, m.plane, true, VGAMEPAD_OK))
        return false;
    if (zk_game.pick_col != m.col || zk_game.pick_plane != m.plane)
        return false;
    return travel_and_press(m.col2, m.plane2, true, VGAMEPAD_OK);
}

// Passes without input until the cube is ready for the next move or play ends.
void settle()
{
    for (long i = 0; i < WAIT_LIMIT && in_play() && !ready(); ++i)
        sim_step();
}

trial try_move(const sim_snapshot &from, const move &m)
{
    sim_restore(from);
    trial t;
    const uint32_t before = zk_game.destroyed;
    const int idle_before = idle_left();
    t.done = make_move(m);
    settle();
    t.gain = zk_game.destroyed - before;
    t.idle = idle_before - (in_play() ? idle_left() : 0);
    return t;
}

// Better: destroys more, then costs fewer idle ticks.
bool better(const trial &a, const trial &b)
{
    if (a.gain != b.gain)
        return a.gain > b.gain;
    return a.idle < b.idle;
}

int front_kind(int col, int plane) { return zk_get_tex(zk_game.level, col, plane, cube_size() - 1); }

// Whether the front face holds a run of three along the plane line `plane`
// or the column line `col`.
bool run_through(const std::vector<int> &face, int n, int col, int plane)
{
    for (int pass = 0; pass < 2; ++pass) {
        int length = 0, kind = 0;
        for (int i = 0; i < n; ++i) {
            const int k = pass == 0 ? face[plane * n + i] : face[i * n + col];
            length = k != 0 && k == kind ? length + 1 : 1;
            kind = k;
            if (kind != 0 && length >= 3)
                return true;
        }
    }
    return false;
}

// Candidate swaps: picks and drops on the face at rest that line up three
// of a kind on one of the lines through either cell. The trial through the
// controller decides what they are worth.
std::vector<move> swap_candidates(int limit)
{
    const int n = cube_size();
    std::vector<int> face(n * n);
    for (int p = 0; p < n; ++p)
        for (int x = 0; x < n; ++x)
            face[p * n + x] = front_kind(x, p);
    std::vector<move> out;
    for (int a = 0; a < n * n && static_cast<int>(out.size()) < limit; ++a) {
        if (!face[a])
            continue;
        for (int b = 0; b < n * n && static_cast<int>(out.size()) < limit; ++b) {
            if (b == a || face[a] == face[b] || (face[b] && b < a))
                continue;
            std::swap(face[a], face[b]);
            const bool run = run_through(face, n, a % n, a / n) || run_through(face, n, b % n, b / n);
            std::swap(face[a], face[b]);
            if (run)
                out.push_back({MOVE_SWAP, a % n, a / n, b % n, b / n});
        }
    }
    return out;
}

std::vector<move> turn_candidates()
{
    std::vector<move> out;
    for (int p = 0; p < cube_size(); ++p) {
        out.push_back({MOVE_CW, 0, p, 0, 0});
        out.push_back({MOVE_CCW, 0, p, 0, 0});
    }
    return out;
}

// The moves worth trying from `from`: every turn, and the swaps that line up
// three on the face the cube comes to rest with.
std::vector<move> candidates(const sim_snapshot &from, const kchk_budget &budget)
{
    sim_restore(from);
    settle();
    if (!in_play())
        return {};
    std::vector<move> out = turn_candidates();
    const std::vector<move> swaps = swap_candidates(budget.max_swaps);
    out.insert(out.end(), swaps.begin(), swaps.end());
    return out;
}

struct choice {
    bool found = false;
    move m{};
    trial t;
};

choice best_single(const sim_snapshot &from, const std::vector<move> &moves)
{
    choice best;
    for (const move &m : moves) {
        const trial t = try_move(from, m);
        if (t.done && (!best.found || better(t, best.t))) {
            best.found = true;
            best.m = m;
            best.t = t;
        }
    }
    return best;
}

// No single move destroys anything: a turn that sets up a destroying move.
choice best_setup(const sim_snapshot &from, const kchk_budget &budget)
{
    choice best;
    sim_snapshot after;
    for (const move &first : turn_candidates()) {
        sim_restore(from);
        if (!make_move(first))
            continue;
        sim_save(&after);
        const int idle_first = idle_left();
        const choice second = best_single(after, candidates(after, budget));
        if (!second.found || second.t.gain == 0)
            continue;
        trial t = second.t;
        t.idle += idle_first - idle_left();
        if (!best.found || better(t, best.t)) {
            best.found = true;
            best.m = first;
            best.t = t;
        }
    }
    return best;
}

choice choose(const sim_snapshot &from, const kchk_budget &budget)
{
    const choice single = best_single(from, candidates(from, budget));
    if (single.found && single.t.gain > 0)
        return single;
    return best_setup(from, budget);
}

// Plays on until the clock runs out and the level end's tally is complete.
void finish_level()
{
    for (long i = 0; i < 1000000 && sim_tally_running(); ++i)
        sim_step();
}

}  // namespace

kchk_outcome kchk_play(const klv_level &level, int level_no, int difficulty,
                       const kchk_budget &budget)
{
    kchk_outcome out;
    if (!sim_start_level(level, difficulty, level_no))
        return out;
    out.set_up = true;
    out.quota = zk_game.quota;
    sim_snapshot now;
    while (in_play() && out.moves < budget.max_moves) {
        sim_save(&now);
        const choice c = choose(now, budget);
        sim_restore(now);
        if (!c.found || c.t.gain == 0 || !make_move(c.m))
            break;
        out.moves++;
    }
    finish_level();
    out.destroyed = zk_game.destroyed;
    out.score = zk_score_total();
    return out;
}
