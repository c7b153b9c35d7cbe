/*
 * Tells an X11 window manager how to treat a window by replacing properties on it: allowMoveOnly
 * leaves a border, a title and moving, askToFloat marks the window as a dialog. Both get Qt's own
 * connection from connectionFor and do nothing when there is none, as on another platform. They
 * also write nothing unless the atoms they need resolve. The changes are flushed without waiting
 * for an answer, so callers do not learn whether they took effect.
 */
#include "platform/WindowFunctions.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace {

// The Motif hints every X11 window manager reads: which functions and decorations
// the frame may offer.
constexpr quint32 HintFunctions = 1u << 0;
constexpr quint32 HintDecorations = 1u << 1;
// Bit 0 of the functions or decorations field would mean "all except those named". It is left out,
// so the bits here list what is allowed.
constexpr quint32 FunctionMove = 1u << 2;
constexpr quint32 DecorBorder = 1u << 1;
constexpr quint32 DecorTitle = 1u << 3;

xcb_connection_t *connectionFor(quintptr window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !qGuiApp || window == 0)
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// XCB_ATOM_NONE when the server does not answer.
template <std::size_t N>
xcb_atom_t internAtom(xcb_connection_t *connection, const char (&name)[N])
{
    // N counts the literal's terminating zero, which X does not want: "_MOTIF_WM_HINTS" has N = 16
    // and is sent as 15 bytes.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, N - 1, name), nullptr), &std::free);
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

void allowMoveOnly(quintptr window)
{
    xcb_connection_t *connection = connectionFor(window);
    if (!connection)
        return;
    const xcb_atom_t atom = internAtom(connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE)
        return;
    // flags, functions, decorations, input mode, status
    const std::array<quint32, 5> hints{HintFunctions | HintDecorations, FunctionMove, DecorBorder | DecorTitle, 0, 0};
    // Writes the five 32-bit values 3, 4, 10, 0, 0. The Motif atom serves as both the property's
    // name and its type.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), atom, atom, 32,
                        static_cast<uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}

void askToFloat(quintptr window)
{
    xcb_connection_t *connection = connectionFor(window);
    if (!connection)
        return;
    // Tiling managers float dialogs; a manager that knows no dialogs reads on to "normal".
    const std::array<xcb_atom_t, 2> types{internAtom(connection, "_NET_WM_WINDOW_TYPE_DIALOG"),
                                          internAtom(connection, "_NET_WM_WINDOW_TYPE_NORMAL")};
    const xcb_atom_t property = internAtom(connection, "_NET_WM_WINDOW_TYPE");
    if (property == XCB_ATOM_NONE || types[0] == XCB_ATOM_NONE || types[1] == XCB_ATOM_NONE)
        return;
    // The order of the list is the order of preference, so the dialog type must stay first.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), property,
                        XCB_ATOM_ATOM, 32, static_cast<uint32_t>(types.size()), types.data());
    xcb_flush(connection);
}
