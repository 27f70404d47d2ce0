// The Motif hints written with Qt's own X11 connection, so they reach the X
// server in order with the window's other requests (before its map).
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>

#include "platform/frame_hints.h"

namespace platform {

namespace {

xcb_atom_t motifAtom(xcb_connection_t* c) {
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    if (!r) return XCB_ATOM_NONE;
    const xcb_atom_t atom = r->atom;
    std::free(r);
    return atom;
}

}  // namespace

bool writeMotifHints(QWindow* window, const MotifHints& h) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!window || !x11 || !x11->connection()) return false;
    xcb_connection_t* c = x11->connection();
    static const xcb_atom_t atom = motifAtom(c);
    if (atom == XCB_ATOM_NONE) return false;
    const quint32 data[5] = {h.flags, h.functions, h.decorations, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom, atom, 32, 5,
                        data);
    xcb_flush(c);
    return true;
}

}  // namespace platform
