#include "platform/windows/MessageWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <windows.h>

MessageWatch::MessageWatch(unsigned message, Handler handler, QObject *parent)
    : QObject(parent), m_message(message), m_handler(std::move(handler))
{
    // Only the Windows platform makes real windows; elsewhere (offscreen tests)
    // messages posted to the thread still pass the filter.
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        m_window = std::make_unique<QWindow>();
        m_window->setFlags(Qt::Tool | Qt::FramelessWindowHint);
        m_hwnd = m_window->winId();
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

MessageWatch::~MessageWatch()
{
    if (auto *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool MessageWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const MSG *msg = static_cast<const MSG *>(message);
    if (msg->message != m_message)
        return false;
    // A window of our own, or one posted to the thread (hwnd 0).
    const quintptr target = reinterpret_cast<quintptr>(msg->hwnd);
    if (target != m_hwnd && target != 0)
        return false;
    m_handler(quintptr(msg->wParam), qintptr(msg->lParam));
    return false; // let the system's default handling run too
}
