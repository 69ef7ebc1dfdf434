// The game's global records as a freshly started program holds them: the
// tests that share one process start every fixture from here, and the fuzz
// target of the simulator every input, so that nothing sees what an earlier
// run left behind.
#pragma once

#include <cstdlib>
#include <cstring>

#include "engine/paths.h"
#include "engine/system.h"
#include "flow/replay_session.h"
#include "flow/flow.h"
#include "flow/globals.h"
#include "game/camera.h"
#include "game/game.h"
#include "game/level.h"
#include "game/particles.h"
#include "hiscore/hiscore.h"
#include "input/vgamepad.h"

namespace kx {

// The game record zero-filled, as at program start. A cube a test left behind
// is released; loaded resources belong to the tests that load them.
inline void reset_game_record()
{
    destroy_zk_level(zk_game.level);
    zk_game.level = nullptr;
    zk_game.tris_last = 0;
    zk_game.dropped_last = 0;
    zk_game.tris = zk_game.dropped = 0;
    zk_game.combo = zk_game.bonus = zk_game.destroyed = zk_game.quota = 0;
    zk_game.level_no = 0;
    zk_game.combo_ticks = zk_game.clock_ticks = 0;
    zk_game.clock = zk_game.clock_start = 0;
    zk_game.difficulty = 0;
    zk_game.score = zk_game.score_pending = 0;
    zk_game.pick_col = zk_game.pick_plane = 0;
    zk_game.continues = 0;
    zk_game.play_state = 0;
    zk_game.saved_task_mode = 0;
}

// The flow's globals and its record: timers, menu variables, curtain, name.
inline void reset_flow_globals()
{
    fskip_hold = 0.0f;
    fader = fadeg = fadeb = fadea = 0.0f;
    time_fx = combo_fx = bonus_fx = fxd = afm = 0;
    menu_sel = menu_sys = menu_tar = menu_dir = menu_ofs = 0;
    menu_fx = 0.0f;
    gameover = pauseexit = 0;
    comp = 0;
    std::memset(hien, 0, sizeof hien);
    flow = flow_record{};
    replay_session = replay_session_record{};
}

// Every record a test can reach, as a new process starts with it. The
// engine's own lists, log and settings records stay with the tests that
// install them; only the shared animation values and the tick are reset.
inline void reset_program_state()
{
    reset_game_record();
    reset_flow_globals();
    zk_particles_clear();
    vexil_cam = vexil_cam_record{};
    vgamepad = vgamepad_record{};
    mwk_system.settings = nullptr;
    mwk_paths = mwk_paths_record{};  // files found as from a source tree
    mwk_system.tick = 0;
    mwk_system.anim_phase = 0.0f;
    mwk_system.wave_amplitude = 0.0f;
    hiscore_set_defaults();  // also forgets that the table was read
    std::memset(hiscore_entries, 0, sizeof hiscore_entries);
    std::srand(1);  // the first rand() sequence of a new process
}

}  // namespace kx
