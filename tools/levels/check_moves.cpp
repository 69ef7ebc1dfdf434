/*
 * Drives the simulated game for the checker's players and works out which swaps would line up
 * blocks. The driving half keeps no state of its own: it reads and advances the global game, so
 * kchk_start must succeed before the rest is used, and kchk_step is the one place where a pass
 * runs and idle seconds are noted. The face half works on plain copies of the front face and never
 * touches the game.
 */
#include "check_moves.h"

#include <algorithm>

#include "flow/flow.h"
#include "game/game.h"
#include "game/level.h"
#include "game/score.h"
#include "sim.h"

namespace {

// Whether `face` holds a run of three along the plane line `plane` or the
// column line `col`.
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

// Marks the cells of the runs along one line of the face: the cell at step i
// is face[first + i * stride].
void mark_line_runs(const std::vector<int> &face, int n, int first, int stride,
                    std::vector<bool> *marked)
{
    int start = 0;
    // The extra step at i == n closes a run that ends at the edge, without reading past it. In 1 1
    // 1 2 2, i = 3 marks the first three cells and i = 5 drops the pair.
    for (int i = 1; i <= n; ++i) {
        const int kind = face[first + start * stride];
        if (i < n && face[first + i * stride] == kind)
            continue;
        if (kind != 0 && i - start >= 3)
            for (int j = start; j < i; ++j)
                (*marked)[first + j * stride] = true;
        start = i;
    }
}

}  // namespace

bool kchk_start(const klv_level &level, int level_no, int difficulty, kchk_outcome *out)
{
    if (!sim_start_level(level, difficulty, level_no))
        return false;
    out->set_up = true;
    // Read before any pass runs, because the clock counts down during play.
    out->clock = zk_game.clock;
    out->quota = zk_game.quota;
    return true;
}

int kchk_cube_size() { return zk_game.level->size; }

bool kchk_in_play() { return zk_game.play_state == STATE_PLAY; }

bool kchk_ready() { return kchk_in_play() && flow.level_zoom < 1.1f && sim_cube_at_rest(); }

// With 10 seconds on the clock and 15 ticks of the current one spent, 585 ticks are left.
int kchk_idle_left() { return zk_game.clock * 60 - zk_game.clock_ticks; }

void kchk_step(uint32_t buttons, kchk_outcome *out)
{
    // Both are taken before the pass, which may change them; a second that runs out in the very
    // pass that ends play is still noted.
    const int clock = zk_game.clock;
    const bool playing = kchk_in_play();
    sim_press(buttons);
    sim_step();
    if (out && playing)
        for (int s = zk_game.clock; s < clock; ++s)
            out->by_second.push_back(zk_game.destroyed);
}

void kchk_settle(kchk_outcome *out)
{
    // Can also return because play ended or the limit was hit, so callers check again before they
    // move.
    for (long i = 0; i < KCHK_WAIT_LIMIT && kchk_in_play() && !kchk_ready(); ++i)
        kchk_step(0, out);
}

// The remainder of a negative number is negative in C++, hence the second step: from 7 to 2 on 9
// cells gives -5, then 4.
int kchk_ahead(int from, int to, int n) { return ((to - from) % n + n) % n; }

int kchk_axis_distance(int from, int to, int n)
{
    const int d = kchk_ahead(from, to, n);
    return std::min(d, n - d);
}

std::vector<int> kchk_front_face()
{
    const int n = kchk_cube_size();
    std::vector<int> face(n * n);
    for (int p = 0; p < n; ++p)
        for (int x = 0; x < n; ++x)
            face[p * n + x] = zk_get_tex(zk_game.level, x, p, n - 1);
    return face;
}

int kchk_run_cells(const std::vector<int> &face, int n)
{
    // Marking first makes a cell shared by a row run and a column run count once: two crossing
    // threes give 5, not 6.
    std::vector<bool> marked(face.size());
    for (int i = 0; i < n; ++i) {
        mark_line_runs(face, n, i * n, 1, &marked);  // plane i's front row
        mark_line_runs(face, n, i, n, &marked);      // column i
    }
    return static_cast<int>(std::count(marked.begin(), marked.end(), true));
}

std::vector<kchk_move> kchk_swap_candidates(const std::vector<int> &face, int n, int limit)
{
    std::vector<int> f = face;
    std::vector<kchk_move> out;
    for (int a = 0; a < n * n && static_cast<int>(out.size()) < limit; ++a) {
        if (!f[a])
            continue;
        for (int b = 0; b < n * n && static_cast<int>(out.size()) < limit; ++b) {
            // Two blocks are tried in one order only, but an empty cell before `a` is kept, since
            // an empty cell is never the pick.
            if (b == a || f[a] == f[b] || (f[b] && b < a))
                continue;
            std::swap(f[a], f[b]);
            const bool run = run_through(f, n, a % n, a / n) || run_through(f, n, b % n, b / n);
            // Undone at once so that the next pair starts from the real face.
            std::swap(f[a], f[b]);
            if (run)
                out.push_back({KCHK_MOVE_SWAP, a % n, a / n, b % n, b / n});
        }
    }
    return out;
}

void kchk_finish_level(kchk_outcome *out)
{
    // The results are read after this loop because the score is complete only once the tally has
    // ended.
    for (long i = 0; i < 1000000 && sim_tally_running(); ++i)
        kchk_step(0, out);
    out->destroyed = zk_game.destroyed;
    out->score = zk_score_total();
}
