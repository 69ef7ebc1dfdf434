// Ending the game from outside: the window's close button, SIGTERM (a desktop
// logging out, a process manager) and SIGINT (Ctrl+C in a terminal). Each
// only raises mwk_system.quit; the main loop reads it and the program ends
// through the normal shutdown, with the settings and high scores saved.
#include <allegro.h>

#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <cstdlib>

#include "engine/display.h"
#include "engine/system.h"
#include "engine/timers.h"

static_assert(decltype(mwk_system.quit)::is_always_lock_free,
              "the flag is stored from a signal handler");

namespace {

// Runs on whichever thread the signal lands on (Mesa's drawing threads do
// not block it): a lock-free store is all it may do.
void on_quit_signal(int)
{
    mwk_system.quit.store(1);
    mwk_timer_wake();  // a main loop asleep between two ticks ends now
}

// Runs on Allegro's input thread.
void on_close_button()
{
    mwk_system.quit.store(1);
    mwk_timer_wake();
}

void watch_quit_signals()
{
    struct sigaction action = {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // file writes and sleeps carry on undisturbed
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int mwk_core_install()
{
    // install_allegro puts handlers of its own on SIGTERM and SIGINT that call
    // allegro_exit inside the handler: that deadlocks when the signal lands
    // while a lock is held, or aborts. Both signals stay blocked while the
    // core starts (the threads it starts inherit the mask), ours go in before
    // it, so that allegro_exit puts ours back at the very end, and again
    // after it, to take the two signals back; a signal that came in between
    // is delivered on unblocking and only raises the flag.
    sigset_t quit_signals, old_mask;
    sigemptyset(&quit_signals);
    sigaddset(&quit_signals, SIGTERM);
    sigaddset(&quit_signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &quit_signals, &old_mask);
    watch_quit_signals();
    const int started = install_allegro(SYSTEM_AUTODETECT, &errno, atexit) == 0;
    watch_quit_signals();
    if (started) {
        set_close_button_callback(on_close_button);  // without one, X ignores the button
        mwk_display_watch();
    }
    pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    return started;
}

int mwk_quit_requested() { return mwk_system.quit.load() != 0 ? 1 : 0; }
