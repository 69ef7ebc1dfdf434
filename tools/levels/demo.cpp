/*
 * Plays a game through single key presses and saves it as a replay. kchk_demo takes the checksum
 * of the level file, starts the game and the recording, then loops on the play state, handing each
 * round to the helper for that state until the game is left. The helpers share no data of their
 * own: they read zk_game and advance it through kchk_step, one pass at a time. The replay is
 * written only after the session has ended.
 */
#include "demo.h"

#include <cstdio>

#include "check_moves.h"
#include "check_paced.h"
#include "flow/flow.h"
#include "flow/replay_session.h"
#include "frontend/globals.h"
#include "game/game.h"
#include "game/score.h"
#include "input/vgamepad.h"
#include "sim.h"

namespace {

const kchk_pace &demo_pace() { return kchk_paces[KCHK_HUMAN]; }

// A person's key: pressed, then the time to the next one.
void key(uint32_t button)
{
    kchk_step(button, nullptr);
    // At 250 ms a key this gives 250 * 60 / 1000 = 15 passes: the press itself and 14 idle ones,
    // hence the start at 1.
    for (int i = 1; i < demo_pace().key_ms * 60 / 1000; ++i)
        kchk_step(0, nullptr);
}

void wait_seconds(double seconds)
{
    // Counts 60 passes a second, so 0.5 makes 30; it stops early once the game is left.
    for (int i = 0; i < static_cast<int>(seconds * 60) && sim_in_game(); ++i)
        kchk_step(0, nullptr);
}

// The banner: read once its prompt shows, then Ok.
void start_level()
{
    while (sim_in_game() && zk_game.play_state == STATE_LEVEL_START && !level_start_ready())
        kchk_step(0, nullptr);
    wait_seconds(1.0);
    key(VGAMEPAD_OK);
}

// The tally runs out, a look at it, then on (or, out of tries, give up).
void end_level()
{
    while (sim_in_game() && sim_tally_running())
        kchk_step(0, nullptr);
    wait_seconds(1.5);
    // Ok goes on when the quota is met or a continue is left; otherwise Cancel is the way out.
    const bool on = zk_game.destroyed >= zk_game.quota || zk_game.continues > 0;
    key(on ? VGAMEPAD_OK : VGAMEPAD_CANCEL);
}

// The pause box, GIVE UP, and YES to its question.
void give_up()
{
    key(VGAMEPAD_CANCEL);
    wait_seconds(0.5);
    key(VGAMEPAD_DOWN);
    key(VGAMEPAD_OK);
    wait_seconds(0.5);
    key(VGAMEPAD_DOWN);
    key(VGAMEPAD_OK);
}

}  // namespace

int kchk_demo(const std::string &dat, const std::string &out, int difficulty, int levels)
{
    std::string error;
    uint32_t crc = 0;
    if (!replay_file_crc32(dat.c_str(), crc) || !sim_start_game(dat, difficulty, &error)) {
        // When the checksum step fails, the game is not started and `error` is still empty, so the
        // message falls back to the path.
        std::fprintf(stderr, "kestrix-levels: %s\n", error.empty() ? (dat + ": cannot be read").c_str() : error.c_str());
        return 1;
    }
    replay_session_record_new_game(difficulty);
    replay_session.to_store = 0;
    replay_session.game.levels_crc = crc;
    replay_session_level_entered();  // the start was entered before the recording began

    for (long guard = 0; guard < 100000 && sim_in_game(); ++guard) {
        switch (zk_game.play_state) {
        case STATE_LEVEL_START: start_level(); break;
        case STATE_PLAY:
            // With `levels` 3, level 4 is still entered through its banner and given up as soon as
            // it is in play.
            if (zk_game.level_no > levels)
                give_up();
            else
                kchk_play_paced_level(demo_pace());
            break;
        case STATE_LEVEL_END: end_level(); break;
        default: kchk_step(0, nullptr); break;
        }
    }
    if (sim_in_game() || !replay_session.ended) {
        std::fprintf(stderr, "kestrix-levels: the demo game did not end\n");
        return 1;
    }
    if (!replay_write(out.c_str(), replay_session.game)) {
        std::fprintf(stderr, "kestrix-levels: %s: cannot be written\n", out.c_str());
        return 1;
    }
    std::printf("%s: %zu tries of levels, score %u, %u steps\n", out.c_str(), replay_session.game.results.size(),
                static_cast<unsigned>(replay_session.game.score), static_cast<unsigned>(replay_session.game.steps));
    return 0;
}
