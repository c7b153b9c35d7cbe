#include "platform/DisplaySession.h"

#include <QtGlobal>

namespace DisplaySession {

Environment Environment::current()
{
    return {qgetenv("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY"), qgetenv("QT_QPA_PLATFORM")};
}

Kind kind(const Environment &env)
{
    const QByteArray type = env.sessionType.trimmed().toLower();
    if (type == "wayland")
        return Kind::Wayland;
    if (type == "x11" && !env.display.isEmpty())
        return Kind::X11;
    // Sessions started from a console say "tty" or nothing; the sockets tell.
    if (!env.waylandDisplay.isEmpty())
        return Kind::Wayland;
    if (!env.display.isEmpty())
        return Kind::X11;
    return Kind::None;
}

QByteArray preferredQtPlatform(const Environment &env)
{
    if (!env.qtPlatform.isEmpty()) {
        // Qt's Wayland platform comes in a package of its own; without it a lone
        // "wayland" would end the program where XWayland could still show it.
        if (env.qtPlatform.startsWith("wayland") && !env.qtPlatform.contains(';') && !env.display.isEmpty())
            return env.qtPlatform + ";xcb";
        return {};
    }
    if (kind(env) != Kind::Wayland || env.display.isEmpty())
        return {};
    // Qt tries the list in order, so a dead XWayland still leaves Wayland.
    return QByteArrayLiteral("xcb;wayland");
}

QString missingWindowFeatures(const QString &qtPlatformName)
{
    if (!qtPlatformName.startsWith(QLatin1String("wayland")))
        return {};
    return QStringLiteral("running on Wayland without XWayland: the status window cannot be placed at the "
                          "screen's corner, snap to its edges or stay on top, and the break alert cannot "
                          "keep itself above other windows");
}

} // namespace DisplaySession
