#include "platform/linux/X11Session.h"

#include "platform/UserNotice.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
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

Display *qtDisplay()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

xcb_connection_t *qtConnection()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

EventTap::EventTap(std::function<bool(const void *)> handle) : m_handle(std::move(handle))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

EventTap::~EventTap()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool EventTap::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    return eventType == "xcb_generic_event_t" && m_handle(message);
}

void warnActivityUnseen(const char *reason)
{
    static std::atomic_bool said{false};
    if (said.exchange(true))
        return;
    userNotice({QStringLiteral("%1: mouse and keyboard activity cannot be seen through X11"), {QString::fromUtf8(reason)}});
}

} // namespace X11Session
