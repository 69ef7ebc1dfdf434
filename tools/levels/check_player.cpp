#include "check_player.h"

#include <algorithm>
#include <vector>

#include "check_moves.h"
#include "flow/flow.h"
#include "frontend/globals.h"
#include "game/game.h"
#include "game/level.h"
#include "input/vgamepad.h"
#include "sim.h"
#include "sim_snapshot.h"

namespace {

struct trial {
    bool done = false;    // the move could be made
    uint32_t gain = 0;    // blocks destroyed by it and its chain
    int idle = 0;         // idle ticks it cost
};

// Selector keys for one step toward (col, plane), the short way round.
uint32_t step_keys(int col, int plane, bool use_col)
{
    const zk_level *level = zk_game.level;
    const int n = kchk_cube_size();
    uint32_t keys = 0;
    if (use_col) {
        const int d = kchk_ahead(level->sel_col, col, n);
        if (d)
            keys |= d <= n / 2 ? VGAMEPAD_RIGHT : VGAMEPAD_LEFT;
    }
    const int d = kchk_ahead(level->sel_plane, plane, n);
    if (d)
        keys |= d <= n / 2 ? VGAMEPAD_DOWN : VGAMEPAD_UP;
    return keys;
}

// Moves the selector one step per pass, while the cube may still be busy,
// and presses `action` with the step that arrives once the cube is ready
// (selector keys act before turns and Ok in the same pass).
bool travel_and_press(int col, int plane, bool use_col, uint32_t action, kchk_outcome *out)
{
    const int n = kchk_cube_size();
    for (long i = 0; i < KCHK_WAIT_LIMIT && kchk_in_play(); ++i) {
        const zk_level *level = zk_game.level;
        const bool arrives = (!use_col || kchk_axis_distance(level->sel_col, col, n) <= 1) &&
                             kchk_axis_distance(level->sel_plane, plane, n) <= 1;
        const uint32_t keys = step_keys(col, plane, use_col);
        if (arrives && kchk_ready()) {
            kchk_step(keys | action, out);
            return true;
        }
        kchk_step(keys, out);
    }
    return false;
}

bool make_move(const kchk_move &m, kchk_outcome *out = nullptr)
{
    if (m.kind != KCHK_MOVE_SWAP)
        return travel_and_press(0, m.plane, false,
                                m.kind == KCHK_MOVE_CW ? VGAMEPAD_ROTRIGHT : VGAMEPAD_ROTLEFT, out);
    if (!travel_and_press(m.col, m.plane, true, VGAMEPAD_OK, out))
        return false;
    if (zk_game.pick_col != m.col || zk_game.pick_plane != m.plane)
        return false;
    return travel_and_press(m.col2, m.plane2, true, VGAMEPAD_OK, out);
}

trial try_move(const sim_snapshot &from, const kchk_move &m)
{
    sim_restore(from);
    trial t;
    const uint32_t before = zk_game.destroyed;
    const int idle_before = kchk_idle_left();
    t.done = make_move(m);
    kchk_settle();
    t.gain = zk_game.destroyed - before;
    t.idle = idle_before - (kchk_in_play() ? kchk_idle_left() : 0);
    return t;
}

// Better: destroys more, then costs fewer idle ticks.
bool better(const trial &a, const trial &b)
{
    if (a.gain != b.gain)
        return a.gain > b.gain;
    return a.idle < b.idle;
}

std::vector<kchk_move> turn_candidates()
{
    std::vector<kchk_move> out;
    for (int p = 0; p < kchk_cube_size(); ++p) {
        out.push_back({KCHK_MOVE_CW, 0, p, 0, 0});
        out.push_back({KCHK_MOVE_CCW, 0, p, 0, 0});
    }
    return out;
}

// The moves worth trying from `from`: every turn, and the swaps that line up
// three on the face the cube comes to rest with. The trial through the
// controller decides what they are worth.
std::vector<kchk_move> candidates(const sim_snapshot &from, const kchk_budget &budget)
{
    sim_restore(from);
    kchk_settle();
    if (!kchk_in_play())
        return {};
    std::vector<kchk_move> out = turn_candidates();
    const std::vector<kchk_move> swaps =
        kchk_swap_candidates(kchk_front_face(), kchk_cube_size(), budget.max_swaps);
    out.insert(out.end(), swaps.begin(), swaps.end());
    return out;
}

struct choice {
    bool found = false;
    kchk_move m{};
    trial t;
};

choice best_single(const sim_snapshot &from, const std::vector<kchk_move> &moves)
{
    choice best;
    for (const kchk_move &m : moves) {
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
    for (const kchk_move &first : turn_candidates()) {
        sim_restore(from);
        if (!make_move(first))
            continue;
        sim_save(&after);
        const int idle_first = kchk_idle_left();
        const choice second = best_single(after, candidates(after, budget));
        if (!second.found || second.t.gain == 0)
            continue;
        trial t = second.t;
        t.idle += idle_first - kchk_idle_left();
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

}  // namespace

int kchk_outcome::seconds_to_quota() const
{
    for (size_t s = 0; s < by_second.size(); ++s)
        if (by_second[s] >= quota)
            return static_cast<int>(s) + 1;
    return 0;
}

kchk_outcome kchk_play(const klv_level &level, int level_no, int difficulty,
                       const kchk_budget &budget)
{
    kchk_outcome out;
    if (!kchk_start(level, level_no, difficulty, &out))
        return out;
    sim_snapshot now;
    while (kchk_in_play() && out.moves < budget.max_moves) {
        sim_save(&now);
        const choice c = choose(now, budget);
        sim_restore(now);
        if (!c.found || c.t.gain == 0 || !make_move(c.m, &out))
            break;
        out.moves++;
    }
    kchk_finish_level(&out);
    return out;
}
