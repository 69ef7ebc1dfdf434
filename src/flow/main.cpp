// The program's entry: hand the '-' arguments to the engine, start it, run
// the states until the player quits, and shut down through the one exit path.
#include <allegro.h>

#include "engine/system.h"
#include "flow/flow.h"
#include "flow/replay_session.h"
#include "game/game.h"
#include "game/resources.h"
#include "game/score.h"

int main(int argc, char **argv)
{
    mwk_system_add_args(argc, argv);
    if (!mwk_system_init())
        mwk_system_exit(1);

    flow.load_level = zk_load_level;
    zk_game.play_state = STATE_INTRO;
    zk_score_reset();
    flow_run();
    // A game ended by the close button or a signal keeps what was played.
    replay_session_program_ends(zk_score_total(), zk_game.level_no);

    mwk_system_exit(0);
    return 0;
}
END_OF_MAIN()
