#include "engine/display.h"

#include <allegro.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "engine/system.h"

extern char **environ;

namespace {

std::atomic<int> display_lost{0};

// xmessage's own answer when its OK button was pressed.
constexpr int XMESSAGE_OK = 101;

bool on_x_windows() { return system_driver && system_driver->id == SYSTEM_XWINDOWS; }

// The text as xmessage takes it: ASCII, ending in a newline (a text that
// starts with '-' is otherwise read as one of its options).
std::string message_text(const char *text)
{
    char ascii[4096];
    std::string msg = uconvert(text, U_CURRENT, ascii, U_ASCII, sizeof ascii);
    if (msg.empty() || msg.back() != '\n')
        msg += '\n';
    return msg;
}

void pause_briefly()
{
    const timespec step{0, 50 * 1000 * 1000};
    nanosleep(&step, nullptr);
}

// Waits for the box to close; a quit request closes it. True when the player
// pressed its OK button.
bool wait_for_box(pid_t box)
{
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(box, &status, WNOHANG);
        if (done == box)
            return WIFEXITED(status) && WEXITSTATUS(status) == XMESSAGE_OK;
        if (done < 0 && errno != EINTR)
            return false;
        if (mwk_quit_requested()) {
            kill(box, SIGTERM);
            while (waitpid(box, &status, 0) < 0 && errno == EINTR) {
            }
            return false;
        }
        pause_briefly();
    }
}

void xmessage_box(const char *text)
{
    const std::string msg = message_text(text);
    if (mwk_quit_requested() || mwk_display_lost()) {
        std::fputs(msg.c_str(), stdout);
        return;
    }
    char *const argv[] = {const_cast<char *>("xmessage"), const_cast<char *>("-buttons"),
                          const_cast<char *>("OK:101"),   const_cast<char *>("-default"),
                          const_cast<char *>("OK"),       const_cast<char *>("-center"),
                          const_cast<char *>(msg.c_str()), nullptr};
    pid_t box = -1;
    if (posix_spawnp(&box, "xmessage", nullptr, nullptr, argv, environ) != 0 || !wait_for_box(box))
        std::fputs(msg.c_str(), stdout);  // no xmessage, or the box was not answered with OK
    std::fflush(stdout);
}

// Xlib calls this on the thread whose request found the connection gone,
// often Allegro's input thread while it holds Allegro's X lock. It must not
// return (Xlib would exit, and the exit handlers would wait for that lock for
// ever), nor call into Allegro's X code.
int on_io_error(Display *)
{
    if (display_lost.exchange(1) != 0)
        for (;;)
            pause();  // another thread is already ending the game
    mwk_system_end_without_display();
}

}  // namespace

const char *mwk_display_name()
{
    const char *name = std::getenv("DISPLAY");
    return name && *name ? name : "(DISPLAY is not set)";
}

void mwk_display_report_failure()
{
    char text[MWK_LOG_TEXT_MAX];
    std::snprintf(text, sizeof text, "Allegro: %s; display %s",
                  allegro_error[0] ? allegro_error : "no error text", mwk_display_name());
    std::fprintf(stderr, "%s\n", text);
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s", text);
}

void mwk_message(const char *text)
{
    if (on_x_windows())
        xmessage_box(text);
    else
        allegro_message("%s", text);
}

void mwk_display_watch() { XSetIOErrorHandler(on_io_error); }

int mwk_display_lost() { return display_lost.load() != 0 ? 1 : 0; }
