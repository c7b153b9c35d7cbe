#include "platform/linux/X11Session.h"

#include "platform/UserNotice.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGlobal>

#include <atomic>

#include <X11/Xlib.h>

namespace X11Session {

void DisplayCloser::operator()(Display *display) const noexcept
{
    if (display)
        XCloseDisplay(display);
}

bool available()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::platformName() == QLatin1String("xcb");
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

DisplayHandle open()
{
    if (!available())
        return nullptr;
    return DisplayHandle(XOpenDisplay(nullptr));
}

void warnActivityUnseen(const char *reason)
{
    static std::atomic_bool said{false};
    if (said.exchange(true))
        return;
    userNotice({QStringLiteral("%1: mouse and keyboard activity cannot be seen through X11"), {QString::fromUtf8(reason)}});
}

} // namespace X11Session
