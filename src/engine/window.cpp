// Allegro keeps the X window it draws into in _xwin: once AllegroGL has set
// a mode, _xwin.window is the window the player sees, and _xwin.wm_window the
// small window of Allegro's own that it never shows. Every call into Xlib
// holds Allegro's X lock, as Allegro's own calls do, since the timer thread
// sets the title.
#include "engine/window.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include <cstring>
#include <vector>

namespace {

// The window that shows the picture, or 0 before a mode is set.
Window shown_window()
{
    return _xwin.display && _xwin.window != _xwin.wm_window ? _xwin.window : 0;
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
    }
    XUNLOCK();
}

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
