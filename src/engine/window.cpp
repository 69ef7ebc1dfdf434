// Allegro keeps the X window it draws into in _xwin: once AllegroGL has set
// a mode, _xwin.window is the window the player sees, and _xwin.wm_window the
// small window of Allegro's own that it never shows. Every call into Xlib
// holds Allegro's X lock, as Allegro's own calls do, since the timer thread
// sets the title.
//
// A destroyed window sends no event to Allegro that it acts on, and every
// later request about it fails: the game would run on unseen and end in an X
// error. The windows are watched instead from a connection of the game's
// own, on a thread of its own that waits for their DestroyNotify.
#include "engine/window.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/system.h"

namespace {

std::atomic<int> destroyed{0};
std::atomic<int> unwatched{0};
// The watching connection, used by the watching thread alone once it runs.
Display *watcher = nullptr;
XErrorHandler previous_error_handler = nullptr;

// The window that shows the picture, or 0 before a mode is set.
Window shown_window()
{
    return _xwin.display && _xwin.window != _xwin.wm_window ? _xwin.window : 0;
}

void window_gone()
{
    if (unwatched.load())
        return;
    destroyed.store(1);
    mwk_system.quit.store(1);  // the main loop ends the game
}

// Errors of the watching connection are answers about the windows: one
// that is gone already when the watch begins is a BadWindow. Every other
// connection's errors go where they went before.
int on_x_error(Display *d, XErrorEvent *e)
{
    if (d == watcher) {
        if (e->error_code == BadWindow)
            window_gone();
        return 0;
    }
    return previous_error_handler ? previous_error_handler(d, e) : 0;
}

void wait_for_destruction(Window shown, Window own)
{
    for (;;) {
        XEvent e;
        XNextEvent(watcher, &e);  // a lost display ends the game in its IO error handler
        if (e.type == DestroyNotify && (e.xdestroywindow.window == shown || e.xdestroywindow.window == own)) {
            window_gone();
            return;
        }
    }
}

// Called with Allegro's X lock held, on the main thread.
void watch_windows(Window shown, Window own)
{
    if (watcher)
        return;
    watcher = XOpenDisplay(DisplayString(_xwin.display));
    if (!watcher)
        return;  // no watch: the game runs as it did before
    previous_error_handler = XSetErrorHandler(on_x_error);
    XSelectInput(watcher, shown, StructureNotifyMask);
    if (own)
        XSelectInput(watcher, own, StructureNotifyMask);
    XSync(watcher, False);
    // The quit signals are for the main loop's threads, not this one.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    std::thread(wait_for_destruction, shown, own).detach();
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

void mwk_window_name_class() { xwin_set_window_name(MWK_WINDOW_NAME, MWK_WINDOW_CLASS); }

void mwk_window_identify()
{
    XLOCK();
    const Window w = shown_window();
    if (w) {
        // Format 32 properties travel as longs through Xlib.
        std::vector<unsigned long> icon(mwk_window_icon, mwk_window_icon + mwk_window_icon_words);
        const Atom net_wm_icon = XInternAtom(_xwin.display, "_NET_WM_ICON", False);
        XChangeProperty(_xwin.display, w, net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(icon.data()),
                        static_cast<int>(icon.size()));
        XFlush(_xwin.display);
        watch_windows(w, _xwin.wm_window);
    }
    XUNLOCK();
}

int mwk_window_destroyed() { return destroyed.load() != 0 ? 1 : 0; }

void mwk_window_unwatch() { unwatched.store(1); }

void mwk_window_title(const char *title)
{
    set_window_title(title);
    XLOCK();
    const Window w = shown_window();
    if (w) {
        XStoreName(_xwin.display, w, title);
        const Atom net_wm_name = XInternAtom(_xwin.display, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(_xwin.display, "UTF8_STRING", False);
        XChangeProperty(_xwin.display, w, net_wm_name, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(title),
                        static_cast<int>(std::strlen(title)));
        XFlush(_xwin.display);
    }
    XUNLOCK();
}

void mwk_window_fill_screen()
{
    XLOCK();
    const Window w = shown_window();
    if (w) {
        Display *d = _xwin.display;
        const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
        const Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
        // The request a window manager acts on (EWMH: add the state).
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = state;
        e.xclient.format = 32;
        e.xclient.data.l[0] = 1;  // _NET_WM_STATE_ADD
        e.xclient.data.l[1] = static_cast<long>(fullscreen);
        e.xclient.data.l[3] = 1;  // a normal application
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &e);
        // Without a window manager the window stays where it is put.
        XMoveWindow(d, w, 0, 0);
        XRaiseWindow(d, w);
        XFlush(d);
    }
    XUNLOCK();
}
