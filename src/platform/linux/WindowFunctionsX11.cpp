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
constexpr quint32 FunctionMove = 1u << 2;
constexpr quint32 DecorBorder = 1u << 1;
constexpr quint32 DecorTitle = 1u << 3;

} // namespace

void allowMoveOnly(quintptr window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !qGuiApp || window == 0)
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    static const char name[] = "_MOTIF_WM_HINTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof(name) - 1, name), nullptr),
        &std::free);
    if (!atom)
        return;
    // flags, functions, decorations, input mode, status
    const std::array<quint32, 5> hints{HintFunctions | HintDecorations, FunctionMove, DecorBorder | DecorTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), atom->atom,
                        atom->atom, 32, static_cast<uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}
