// The game's global records as a freshly started program holds them: the
// tests that share one process start every fixture from here, and the fuzz
// target of the simulator every input, so that nothing sees what an earlier
// run left behind.
#pragma once

#include <cstdlib>
#include <cstring>

#include "engine/paths.h"
#include "engine/system.h"
#include "flow/flow.h"
#include "flow/playon.h"
#include "flow/replay_session.h"
#include "flow/your_games_list.h"
#include "frontend/globals.h"
#include "frontend/name_letters.h"
#include "world/camera.h"
#include "game/game.h"
#include "game/level.h"
#include "world/particles.h"
#include "hiscore/hiscore.h"
#include "input/vgamepad.h"
#include "progress/progress.h"
#include "video/frame_stats.h"

namespace kx {

// The game record and the frame's counters value-initialised, as at program
// start. A cube a test left behind is released; loaded resources belong to
// the tests that load them.
inline void reset_game_record()
{
    destroy_zk_level(zk_game.level);
    zk_game.level = nullptr;
    zk_game_restore(zk_game_record{});
    zk_frame = zk_frame_record{};
}

// The flow's record and the screen values: timers, menu variables, curtain;
// the name typed for the hall of fame.
inline void reset_flow_globals()
{
    zk_screen = zk_screen_record{};
    zk_name_letters = zk_name_letters_record{};
    std::memset(hien, 0, sizeof hien);
    flow = flow_record{};
    replay_session = replay_session_record{};
    playon = playon_record{};
    your_games = your_games_record{};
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
    vgamepad_forget_typed();
    mwk_system.settings = nullptr;
    mwk_paths = mwk_paths_record{};  // files found as from a source tree
    mwk_system.tick = 0;
    mwk_system.anim_phase = 0.0f;
    mwk_system.wave_amplitude = 0.0f;
    hiscore_set_defaults();  // also forgets that the table was read
    progress = progress_record{};
    playon_game_over();      // nothing left to keep at a shutdown
    std::memset(hiscore_entries, 0, sizeof hiscore_entries);
    std::srand(1);  // the first rand() sequence of a new process
}

}  // namespace kx
