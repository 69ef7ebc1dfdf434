// A paced player decides only while the cube is at rest, after its pause to
// think, from the front face alone: it looks for a swap whose run of three it
// can see there, the one that lines up the most blocks and then takes the
// fewest keys; when there is none it turns planes one after the other,
// blind, since it cannot see what a turn brings round. Its keys come one at a
// time at its key rate, and the idle clock runs through the pause and the
// keys as it does for a person.
#include "check_paced.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "check_moves.h"
#include "game/game.h"
#include "game/level.h"
#include "input/vgamepad.h"
#include "sim.h"

// The defaults. A person pressing separate keys, eyes on the screen, manages
// about 4 a second (one in 250 ms); a player who knows the keys by feel
// about 6 (160 ms; the fastest players reach 8 to 10), and a beginner who
// still looks for them about 2.5 (400 ms). Before a decision a person
// needs a choice reaction (half a second to a second) and then a scan of
// the front face that grows with its cells, some 20 ms a cell for a serial
// search of pairs: 1.2 s on a 3 cube and 2.6 s on a 9 cube at the human
// pace, about half that for a fast player, twice as much for a beginner.
const kchk_pace kchk_paces[KCHK_PACES] = {
    {"beginner", 400, 2000, 40},
    {"human", 250, 1000, 20},
    {"fast", 160, 500, 10},
};

namespace {

int ms_to_ticks(int ms) { return std::max(1, (ms * 60 + 500) / 1000); }

struct paced_player {
    const kchk_pace &pace;
    kchk_outcome *out;
    std::vector<int> face;           // the front face the last decision saw
    std::vector<kchk_move> tried;    // swaps already made from that face
    int last_turn = -1;              // plane of the last blind turn, -1 after a swap

    // Idle passes; false once play is over.
    bool wait(int ticks)
    {
        for (int i = 0; i < ticks && kchk_in_play(); ++i)
            kchk_step(0, out);
        return kchk_in_play();
    }

    bool press(uint32_t button)
    {
        if (!kchk_in_play())
            return false;
        kchk_step(button, out);
        return wait(ms_to_ticks(pace.key_ms) - 1);
    }

    // Arrow keys one at a time, the short way round: first along the row,
    // then up or down the face.
    bool travel(int col, int plane)
    {
        const int n = kchk_cube_size();
        for (int guard = 0; guard < 2 * n && kchk_in_play(); ++guard) {
            const zk_level *level = zk_game.level;
            const int dc = kchk_ahead(level->sel_col, col, n);
            const int dp = kchk_ahead(level->sel_plane, plane, n);
            if (col >= 0 && dc)
                press(dc <= n / 2 ? VGAMEPAD_RIGHT : VGAMEPAD_LEFT);
            else if (dp)
                press(dp <= n / 2 ? VGAMEPAD_DOWN : VGAMEPAD_UP);
            else
                return true;
        }
        return false;
    }

    int keys_between(int col, int plane, int col2, int plane2) const
    {
        const int n = kchk_cube_size();
        return kchk_axis_distance(col, col2, n) + kchk_axis_distance(plane, plane2, n);
    }

    // Keys for a swap from where the selector stands: the way to the pick,
    // Ok, the way to the drop, Ok.
    int swap_keys(const kchk_move &m) const
    {
        const zk_level *level = zk_game.level;
        return keys_between(level->sel_col, level->sel_plane, m.col, m.plane) +
               keys_between(m.col, m.plane, m.col2, m.plane2) + 2;
    }

    bool was_tried(const kchk_move &m) const
    {
        return std::any_of(tried.begin(), tried.end(), [&m](const kchk_move &t) {
            return t.col == m.col && t.plane == m.plane && t.col2 == m.col2 && t.plane2 == m.plane2;
        });
    }

    // The swap that lines up the most blocks on the face, then the one that
    // takes the fewest keys; found false when the face offers none.
    bool best_swap(kchk_move *best)
    {
        const int n = kchk_cube_size();
        int best_gain = 0, best_keys = INT_MAX;
        for (const kchk_move &m : kchk_swap_candidates(face, n, INT_MAX)) {
            if (was_tried(m))
                continue;
            std::vector<int> after = face;
            std::swap(after[m.plane * n + m.col], after[m.plane2 * n + m.col2]);
            const int gain = kchk_run_cells(after, n);
            const int keys = swap_keys(m);
            if (gain > best_gain || (gain == best_gain && keys < best_keys)) {
                best_gain = gain;
                best_keys = keys;
                *best = m;
            }
        }
        return best_gain > 0;
    }

    bool swap(const kchk_move &m)
    {
        tried.push_back(m);
        last_turn = -1;
        if (!travel(m.col, m.plane) || !press(VGAMEPAD_OK))
            return false;
        if (zk_game.pick_col != m.col || zk_game.pick_plane != m.plane)
            return false;
        return travel(m.col2, m.plane2) && press(VGAMEPAD_OK);
    }

    // The plane under the selector first, then each plane below it in turn.
    bool blind_turn()
    {
        const int n = kchk_cube_size();
        const int plane = last_turn < 0 ? zk_game.level->sel_plane : (last_turn + 1) % n;
        last_turn = plane;
        return travel(-1, plane) && press(VGAMEPAD_ROTRIGHT);
    }

    void decide()
    {
        const std::vector<int> now = kchk_front_face();
        if (now != face) {
            face = now;
            tried.clear();
        }
        kchk_move m{};
        if (best_swap(&m))
            swap(m);
        else
            blind_turn();
        out->moves++;
    }

    void play()
    {
        const int think = kchk_think_ticks(pace, kchk_cube_size());
        // Every decision spends at least its pause of idle time, so the
        // clock ends the loop; the bound only guards against a stuck cube.
        for (long i = 0; i < KCHK_WAIT_LIMIT && kchk_in_play(); ++i) {
            kchk_settle(out);
            if (!wait(think))
                break;
            decide();
        }
    }
};

}  // namespace

int kchk_think_ticks(const kchk_pace &pace, int n)
{
    return ms_to_ticks(pace.think_ms + pace.scan_ms_per_cell * n * n);
}

void kchk_play_paced_level(const kchk_pace &pace)
{
    kchk_outcome out;
    paced_player player{pace, &out, {}, {}, -1};
    player.play();
}

kchk_outcome kchk_play_paced(const klv_level &level, int level_no, int difficulty,
                             const kchk_pace &pace)
{
    kchk_outcome out;
    if (!kchk_start(level, level_no, difficulty, &out))
        return out;
    paced_player player{pace, &out, {}, {}, -1};
    player.play();
    kchk_finish_level(&out);
    return out;
}
