// The program's entry: tell the engine what it runs (the sound, controller,
// OpenGL and game subsystems, the hall of fame's reading and saving, the
// points on the timer), hand it the '-' arguments, start it, run the states until the
// player quits, and shut down through the one exit path.
#include <allegro.h>

#include "audio/musica.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/settings.h"
#include "engine/system.h"
#include "flow/outputs.h"
#include "flow/playon.h"
#include "flow/replay_session.h"
#include "game/game.h"
#include "game/level.h"
#include "game/level_data.h"
#include "game/score.h"
#include "hiscore/hiscore.h"
#include "lang/lang.h"
#include "pad/pad.h"
#include "video/frame_stats.h"
#include "video/video.h"
#include "world/resources.h"

namespace {

// The cube that exists from the start, before a level is loaded: the
// largest a level can be.
constexpr uint8_t START_CUBE_SIZE = 9;

int install_game()
{
    // The language first: the resources fall back to English where they
    // cannot draw its letters.
    lang_setup(mwk_paths.locale);
    lang_apply(mwk_system.settings ? mwk_system.settings->language : MWK_LANGUAGE_SYSTEM);
    const int result = zk_init();
    if (result != 0)
        zk_level_setup(START_CUBE_SIZE);
    return result;
}

int remove_game()
{
    zk_exit();
    return 1;
}

// The last step of the start: the hall of fame, the progress and a kept game.
void read_player_files()
{
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s",
            hiscore_read() ? "Highscore list read" : "Unable to read the highscore list");
    playon_startup();
}

// Every shutdown; a failure shows a message box. A shutdown before the table
// was read (a fatal start, the usage text) saves nothing. A game in play is
// kept to be continued.
void save_player_files()
{
    hiscore_store(MWK_LOG_ERROR);
    playon_shutdown();
}

// Read by the statistics title on the timer thread.
void frame_counts(uint32_t *tris, uint32_t *dropped)
{
    *tris = zk_frame.tris_last;
    *dropped = zk_frame.dropped_last;
}

void register_with_engine()
{
    musica_register_subsystem();
    pad_register_subsystem();
    mwk_video_register_subsystem();
    mwk_system_register(MWK_SUBSYS_GAME,
                        {install_game, remove_game, zk_switchhandler_out, zk_switchhandler_in});
    mwk_system_hooks hooks{};
    hooks.defaults = hiscore_set_defaults;
    hooks.apply_settings = mwk_settings_apply;
    hooks.started = read_player_files;
    hooks.saving = save_player_files;
    hooks.tick_60 = zk_score_count_pending;
    hooks.frame_counts = frame_counts;
    mwk_system_set_hooks(hooks);
}

}  // namespace

int main(int argc, char **argv)
{
    playon.files = 1;  // this is the player's own game: its progress is read and kept
    register_with_engine();
    mwk_system_add_args(argc, argv);
    if (!mwk_system_init())
        mwk_system_exit(1);

    flow.load_level = zk_load_level;
    flow_output_install();
    flow_screens_install();
    zk_game.play_state = STATE_INTRO;
    zk_score_reset();
    flow_run();
    flow_log_pace();
    // A game ended by the close button or a signal keeps what was played.
    replay_session_program_ends(zk_score_total(), zk_game.level_no);

    mwk_system_exit(0);
    return 0;
}
END_OF_MAIN()
