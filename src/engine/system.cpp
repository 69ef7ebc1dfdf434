// Start-up and shutdown: the fixed order of subsystems, and the one exit path.
#include "engine/system.h"

#include <allegro.h>

#include <unistd.h>

#include <cstdlib>

#include "engine/display.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/timers.h"
#include "engine/window.h"

mwk_system_record mwk_system;

namespace {
mwk_system_hooks hooks;
}

void mwk_system_set_hooks(const mwk_system_hooks &with)
{
    hooks = with;
    mwk_timers_set_hooks(with.tick_60, with.frame_counts);
}

static void log_info(const char *text) { mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s", text); }

static void install_or_die(uint8_t number, const char *fatal_text)
{
    if (mwk_system_install(number) == 0)
        mwk_log(MWK_LOG_FATAL, MWK_NODEBUG, "%s", fatal_text);
}

static void run_saving_hook()
{
    if (hooks.saving)
        hooks.saving();
}

int mwk_system_init()
{
    mwk_system.exit_code = 0;
    if (mwk_system_install(MWK_SUBSYS_CORE) == 0) {
        mwk_display_report_failure();
        mwk_log(MWK_LOG_FATAL, MWK_NODEBUG, "Unable to initialize core");
    }
    mwk_system_install(MWK_SUBSYS_LOG);  // without a log the program runs on, silently
    if (hooks.defaults)
        hooks.defaults();

    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "V%s.%s - BUILD %s", MWK_VERSION_MAJOR, MWK_VERSION_MINOR,
            MWK_VERSION_BUILD);
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Starting %s", MWK_PRODUCT_NAME);
    log_info("RELEASE BUILD");

    install_or_die(MWK_SUBSYS_CONFIG, "Unable to configure engine");
    mwk_sysinfo();
    mwk_system_install(MWK_SUBSYS_ARGS);
    if (hooks.apply_settings)
        hooks.apply_settings(mwk_system.requested);

    install_or_die(MWK_SUBSYS_TIMERS, "Unable to initialize timers");
    install_or_die(MWK_SUBSYS_KEYBOARD,
                   "Unable to initialize keyboard, joystick support not included in this build");
    // Controllers are a help, never a need: the keyboard plays without them.
    if (mwk_system_registered(MWK_SUBSYS_PAD) && mwk_system_install(MWK_SUBSYS_PAD) == 0)
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Unable to initialize controllers, the keyboard alone plays");
    if (mwk_system_install(MWK_SUBSYS_SOUND) == 0)
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Unable to initialize sound (%s)", allegro_error);
    install_or_die(MWK_SUBSYS_GAME, "Unable to initialize Zorvane Kestrix II");

    if (hooks.started)
        hooks.started();
    log_info("Engine initialized and good to go");
    return 1;
}

[[noreturn]] static void end_without_the_window();

int mwk_system_exit(int8_t code)
{
    if (mwk_window_destroyed())
        end_without_the_window();
    mwk_window_unwatch();  // what the shutdown destroys is its own doing
    mwk_system.exit_code = code;
    log_info("Shutdown requested");

    run_saving_hook();

    while (mwk_system.subsystems)
        mwk_system_remove(*static_cast<uint8_t *>(mwk_system.subsystems->data));

    mwk_system.args = mwk_ll_remove_all(mwk_system.args);
    std::free(mwk_system.filename);  // only now: removing subsystem 2 still needed it
    mwk_system.filename = nullptr;

    if (mwk_system.exit_code != 0)
        std::exit(mwk_system.exit_code);
    return 0;
}

// No subsystem is removed and no exit handler runs: the player's files are
// written, the log gets its last line, and the process ends with status 1.
[[noreturn]] static void end_with_the_files_saved()
{
    run_saving_hook();
    if (mwk_system.settings)
        mwk_settings_save(mwk_system.settings);
    // Every line is already on disk (the log flushes each one); the file is
    // not closed under another thread that may still be writing to it.
    log_info("Logging facilities deinitializing, have a happy day!");
    std::fflush(stdout);
    _exit(1);
}

// Nothing of Allegro's X side may run now (its X lock may be held by the
// thread that found the connection gone, for good).
void mwk_system_end_without_display()
{
    mwk_system.exit_code = 1;
    mwk_log(MWK_LOG_ERROR, MWK_NODEBUG, "Lost the connection to the display %s", mwk_display_name());
    end_with_the_files_saved();
}

// Removing the video subsystem and the core would ask the X server about the
// windows that are gone, and its error would end the program before the
// settings are saved.
static void end_without_the_window()
{
    mwk_system.exit_code = 1;
    mwk_log(MWK_LOG_ERROR, MWK_NODEBUG, "The game's window was destroyed by another program");
    end_with_the_files_saved();
}

char *mwk_system_filename(const char *name, uint8_t)
{
    std::free(mwk_system.filename);
    mwk_system.filename = static_cast<char *>(std::malloc(512));
    if (!mwk_system.filename)
        return nullptr;
    uszprintf(mwk_system.filename, 512, "%s", mwk_path_join(mwk_system.userdir, name).c_str());
    return mwk_system.filename;
}
