// The work of installing and removing each numbered subsystem.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/system.h"
#include "engine/timers.h"

namespace {

// The subsystems the program registered, by number.
mwk_subsystem_hooks registered[256];

// The folders of the run are chosen here, before the first file is written;
// a folder that could not be made is reported once the log is open. A log
// that cannot be written in its folder (read-only, or its name taken by a
// folder) goes to the working directory, as it does when the folder cannot
// be made, and says so. A second copy of the game running in the same
// folder logs to a file of its own (engine/log.h) and says whose the first
// is. Without any file the lines go to standard error.
int install_log()
{
    const std::vector<mwk_paths_unmade> unmade = mwk_paths_setup();
    const std::string planned = mwk_path(MWK_FILE_LOG);
    int copy = 1;
    std::string why;
    mwk_system.log = mwk_log_open(&copy, &why);
    if (!mwk_system.log && mwk_paths.log != ".") {
        mwk_paths.log = ".";
        mwk_system.log = mwk_log_open(&copy, &why);
        if (!mwk_system.log)
            mwk_log_fall_back(why.c_str());
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Unable to write %s, kestrix.log goes to the working directory",
                planned.c_str());
    } else if (!mwk_system.log) {
        mwk_log_fall_back(why.c_str());
    }
    if (copy > 1)
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Another copy of the game is running and logs to %s, this one logs to %s",
                mwk_path_log_of_copy(1).c_str(), mwk_log_path().c_str());
    mwk_paths_log_unmade(unmade);
    return mwk_system.log ? 1 : 0;
}

int install_config()
{
    std::free(mwk_system.settings);
    std::free(mwk_system.requested);
    mwk_system.settings = nullptr;
    mwk_system.requested = mwk_settings_load();
    return 1;
}

int install_timers()
{
    int failed = install_timer();
    LOCK_FUNCTION(bps_1);
    LOCK_FUNCTION(bps_60);
    // bps_60 runs bps_1 at every 60th tick (engine/timers.h).
    install_int_ex(bps_60, MWK_TIMER_60HZ);
    return failed == 0 ? 1 : 0;
}

int install_args()
{
    if (!mwk_system.args)
        return 1;
    if (mwk_args_parse(mwk_system.args, mwk_system.requested)) {
        mwk_args_print_usage(stdout);
        std::fflush(stdout);
        mwk_system_exit(0);
        std::exit(0);
    }
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Commandline parameters checked");
    return 1;
}

// A registered subsystem: its own install, then the display-switch
// callbacks it brings. Subsystem 10, the game, starts with fresh frame
// counters and a due tick.
int install_registered(uint8_t number)
{
    const mwk_subsystem_hooks &h = registered[number];
    if (!h.install) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Tried to initialize an unknown subsystem %d", number);
        return 0;
    }
    if (number == MWK_SUBSYS_GAME) {
        mwk_system.tick = 1;
        mwk_system.fps = 0;
        mwk_system.frames = 0;
    }
    const int result = h.install();
    if (result != 0 && (h.switch_out || h.switch_in)) {
        if (set_display_switch_mode(SWITCH_BACKGROUND) == -1)
            set_display_switch_mode(SWITCH_BACKAMNESIA);
        if (h.switch_out)
            set_display_switch_callback(SWITCH_OUT, h.switch_out);
        if (h.switch_in)
            set_display_switch_callback(SWITCH_IN, h.switch_in);
    }
    return result;
}

int remove_log()
{
    mwk_log_close();
    return 1;
}

int remove_config()
{
    if (mwk_system.exit_code == 0)
        mwk_settings_save(mwk_system.settings);
    std::free(mwk_system.settings);
    std::free(mwk_system.requested);
    mwk_system.settings = nullptr;
    mwk_system.requested = nullptr;
    return 1;
}

int remove_registered(uint8_t number)
{
    const mwk_subsystem_hooks &h = registered[number];
    // The display is let go for good: a setting parked while the program was
    // switched away goes back to the player's value before it is saved.
    if (h.switch_out)
        remove_display_switch_callback(h.switch_out);
    if (h.switch_in) {
        remove_display_switch_callback(h.switch_in);
        h.switch_in();
    }
    return h.remove ? h.remove() : 1;
}

int remove_timers()
{
    remove_int(bps_60);
    remove_timer();
    return 1;
}

}  // namespace

void mwk_system_register(uint8_t number, const mwk_subsystem_hooks &hooks) { registered[number] = hooks; }

int mwk_system_registered(uint8_t number) { return registered[number].install ? 1 : 0; }

// The work of installing one number: 0 failed, 1 installed (a registered
// subsystem passes on whatever its install returned).
static int install_work(uint8_t number)
{
    switch (number) {
    case MWK_SUBSYS_LOG: return install_log();
    case MWK_SUBSYS_CORE: return mwk_core_install();
    case MWK_SUBSYS_CONFIG: return install_config();
    case MWK_SUBSYS_TIMERS: return install_timers();
    case MWK_SUBSYS_ARGS: return install_args();
    case MWK_SUBSYS_KEYBOARD: return install_keyboard() == 0;
    default: return install_registered(number);
    }
}

int8_t mwk_system_install(uint8_t number)
{
    // An installed number is not installed again, but the outcome is logged all the same.
    const int result = mwk_system_subsys(number) ? 2 : install_work(number);

    if (result == 0) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Failed to initialize subsystem %d (return code %d)", number, 0);
    } else if (result == 1) {
        mwk_system_subsys_reg(number);
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Subsystem %d initialized successfully", number);
    } else if (result == 2) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Subsystem %d already initialized", number);
    } else {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "There is something strange afoot in subsystem %d", number);
    }
    return static_cast<int8_t>(result);
}

int8_t mwk_system_remove(uint8_t number)
{
    if (!mwk_system_subsys(number))
        return 0;
    int result = 1;
    switch (number) {
    case MWK_SUBSYS_LOG: result = remove_log(); break;
    case MWK_SUBSYS_CORE: allegro_exit(); break;
    case MWK_SUBSYS_CONFIG: result = remove_config(); break;
    case MWK_SUBSYS_TIMERS: result = remove_timers(); break;
    case MWK_SUBSYS_ARGS: break;
    case MWK_SUBSYS_KEYBOARD: remove_keyboard(); break;
    default:
        if (registered[number].install) {
            result = remove_registered(number);
        } else {
            mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Tried to deinitialize an unknown subsystem %d", number);
            result = 0;
        }
        break;
    }

    if (result == 0) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Failed to deinitialize subsystem %d (return code %d)", number, 0);
    } else if (result == 1) {
        mwk_system_subsys_unreg(number);
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Subsystem %d deinitialized successfully", number);
    } else {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "There is something strange afoot in subsystem %d", number);
    }
    return static_cast<int8_t>(result);
}
