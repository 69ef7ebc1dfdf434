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
#include <chrono>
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
            // An X server that ends destroys the windows of each client it
            // closes, and this connection may be closed after the game's:
            // a round trip tells the two apart. A server that ends answers
            // no more, and the lost connection ends the game in the IO error
            // handler as a lost display.
            XSync(watcher, False);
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

namespace {

// A _NET_WM_STATE request for the full-screen state (EWMH): 1 adds it, 0
// removes it. A window manager acts on it; without one nothing happens.
void send_full_screen_state(Display *d, Window w, long add)
{
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = state;
    e.xclient.format = 32;
    e.xclient.data.l[0] = add;
    e.xclient.data.l[1] = static_cast<long>(fullscreen);
    e.xclient.data.l[3] = 1;  // a normal application
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// The cardinals of a property of the root window; empty when it has none.
std::vector<long> root_cardinals(Display *d, const char *name)
{
    std::vector<long> values;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    const Atom property = XInternAtom(d, name, True);
    if (property != None &&
        XGetWindowProperty(d, DefaultRootWindow(d), property, 0, 64, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        const long *longs = reinterpret_cast<const long *>(data);
        values.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

}  // namespace

void mwk_window_fill_screen()
{
    XLOCK();
    const Window w = shown_window();
    if (w) {
        Display *d = _xwin.display;
        send_full_screen_state(d, w, 1);
        // Without a window manager the window stays where it is put.
        XMoveResizeWindow(d, w, 0, 0, static_cast<unsigned>(DisplayWidth(d, _xwin.screen)),
                          static_cast<unsigned>(DisplayHeight(d, _xwin.screen)));
        XRaiseWindow(d, w);
        XFlush(d);
    }
    XUNLOCK();
}

void mwk_window_leave_full_screen(int x, int y, int width, int height)
{
    XLOCK();
    const Window w = shown_window();
    if (w) {
        Display *d = _xwin.display;
        send_full_screen_state(d, w, 0);
        XMoveResizeWindow(d, w, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XFlush(d);
    }
    XUNLOCK();
}

void mwk_window_allow_resize(int min_width, int min_height)
{
    XLOCK();
    const Window w = shown_window();
    if (w) {
        // In place of AllegroGL's hints, which fix the size.
        XSizeHints hints{};
        hints.flags = PMinSize;
        hints.min_width = min_width;
        hints.min_height = min_height;
        XSetWMNormalHints(_xwin.display, w, &hints);
        XFlush(_xwin.display);
    }
    XUNLOCK();
}

int mwk_window_screen_size(int *width, int *height)
{
    if (!_xwin.display)
        return 0;
    XLOCK();
    *width = DisplayWidth(_xwin.display, _xwin.screen);
    *height = DisplayHeight(_xwin.display, _xwin.screen);
    XUNLOCK();
    return 1;
}

int mwk_window_work_area(int *width, int *height)
{
    if (!mwk_window_screen_size(width, height))
        return 0;
    XLOCK();
    // x, y, width, height of each desktop: the first one's.
    const std::vector<long> area = root_cardinals(_xwin.display, "_NET_WORKAREA");
    const bool managed = !root_cardinals(_xwin.display, "_NET_SUPPORTING_WM_CHECK").empty();
    XUNLOCK();
    if (area.size() >= 4 && area[2] > 0 && area[3] > 0) {
        *width = static_cast<int>(area[2]);
        *height = static_cast<int>(area[3]);
    } else if (managed) {
        // Room for a title bar and a panel.
        *width -= *width / 32;
        *height -= *height / 12;
    }
    return 1;
}

// --- Following the window ---

namespace {

struct window_watch {
    Display *display = nullptr;  // the game's own connection
    Window window = 0;
    Atom net_wm_state = None, net_wm_state_hidden = None, wm_state = None;
    mwk_window_state state{0, 0, 0, 0, 1, 1, 0};
    int reported_width = 0, reported_height = 0;  // the size the last poll gave
    std::chrono::steady_clock::time_point focus_read;
};

// Where the focus follows the pointer, it can move from the root window to
// another without telling the game's window: the focus is read again this
// often as well.
constexpr std::chrono::milliseconds FOCUS_READ_INTERVAL{500};
window_watch watch;

// Whether the window manager shows the window minimised: _NET_WM_STATE
// holds _NET_WM_STATE_HIDDEN, or WM_STATE is IconicState.
int read_hidden()
{
    Display *d = watch.display;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    int hidden = 0;
    if (XGetWindowProperty(d, watch.window, watch.net_wm_state, 0, 32, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success && data && format == 32) {
        const Atom *atoms = reinterpret_cast<const Atom *>(data);
        for (unsigned long i = 0; i < count; ++i)
            hidden |= atoms[i] == watch.net_wm_state_hidden;
    }
    if (data)
        XFree(data);
    data = nullptr;
    if (XGetWindowProperty(d, watch.window, watch.wm_state, 0, 2, False, watch.wm_state, &type, &format, &count,
                           &after, &data) == Success && data && format == 32 && count >= 1)
        hidden |= reinterpret_cast<const long *>(data)[0] == IconicState;
    if (data)
        XFree(data);
    return hidden;
}

void read_place()
{
    Window child = 0;
    XTranslateCoordinates(watch.display, watch.window, DefaultRootWindow(watch.display), 0, 0, &watch.state.x,
                          &watch.state.y, &child);
}

// Whether the keys reach the window: it holds the focus, or the focus is
// the root window or follows the pointer (a desktop without a window
// manager), where keys go to the window under the pointer. Switched away:
// another window holds the focus, or none does.
int read_focused()
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(watch.display, &focus, &revert);
    return focus == watch.window || focus == PointerRoot || focus == DefaultRootWindow(watch.display);
}

}  // namespace

int mwk_window_watch(int width, int height)
{
    watch.state = mwk_window_state{0, 0, width, height, 1, 1, 0};
    watch.reported_width = width;
    watch.reported_height = height;
    XLOCK();
    const Window w = shown_window();
    const char *name = _xwin.display ? DisplayString(_xwin.display) : nullptr;
    XUNLOCK();
    if (!w || !name)
        return 0;
    if (!watch.display)
        watch.display = XOpenDisplay(name);
    if (!watch.display)
        return 0;
    Display *d = watch.display;
    watch.window = w;
    watch.net_wm_state = XInternAtom(d, "_NET_WM_STATE", False);
    watch.net_wm_state_hidden = XInternAtom(d, "_NET_WM_STATE_HIDDEN", False);
    watch.wm_state = XInternAtom(d, "WM_STATE", False);
    XSelectInput(d, w, StructureNotifyMask | FocusChangeMask | PropertyChangeMask);
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, w, &a)) {
        watch.state.width = a.width;
        watch.state.height = a.height;
        watch.state.mapped = a.map_state != IsUnmapped;
    }
    read_place();
    watch.state.hidden = read_hidden();
    watch.state.focused = read_focused();
    return 1;
}

int mwk_window_poll(mwk_window_state *state)
{
    Display *d = watch.display;
    bool moved = false, refocused = false;
    while (d && XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        switch (e.type) {
        case ConfigureNotify:
            if (e.xconfigure.window == watch.window) {
                watch.state.width = e.xconfigure.width;
                watch.state.height = e.xconfigure.height;
                moved = true;
            }
            break;
        case MapNotify:
            watch.state.mapped = 1;
            break;
        case UnmapNotify:
            watch.state.mapped = 0;
            break;
        case FocusIn:
        case FocusOut:
            refocused = true;
            break;
        case PropertyNotify:
            if (e.xproperty.atom == watch.net_wm_state || e.xproperty.atom == watch.wm_state)
                watch.state.hidden = read_hidden();
            break;
        default:
            break;
        }
    }
    if (moved)
        read_place();
    const auto now = std::chrono::steady_clock::now();
    if (d && (refocused || now - watch.focus_read >= FOCUS_READ_INTERVAL)) {
        watch.state.focused = read_focused();
        watch.focus_read = now;
    }
    *state = watch.state;
    const bool resized = watch.state.width != watch.reported_width || watch.state.height != watch.reported_height;
    watch.reported_width = watch.state.width;
    watch.reported_height = watch.state.height;
    return resized;
}

int mwk_window_keys_held(const char *const *keysyms, int count)
{
    if (!watch.display)
        return 0;
    char keys[32];
    XQueryKeymap(watch.display, keys);
    for (int i = 0; i < count; ++i) {
        const KeyCode code = XKeysymToKeycode(watch.display, XStringToKeysym(keysyms[i]));
        if (code && (keys[code / 8] & (1 << (code % 8))))
            return 1;
    }
    return 0;
}

int mwk_window_standing(const mwk_window_state *state)
{
    if (!state->mapped || state->hidden)
        return MWK_WINDOW_UNSEEN;
    return state->focused ? MWK_WINDOW_IN_FRONT : MWK_WINDOW_BEHIND;
}
