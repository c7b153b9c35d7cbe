/*
 * Watches the window's state changes and answers a minimise by restoring the window from the event
 * loop, raised and, if allowed, active.
 */
#include "alert/AlertStaysUp.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

AlertStaysUp::AlertStaysUp(QWidget &window, std::function<bool()> closed, std::function<bool()> takesKeys)
    : QObject(&window), m_window(window), m_closed(std::move(closed)), m_takesKeys(std::move(takesKeys))
{
    m_window.installEventFilter(this);
}

bool AlertStaysUp::eventFilter(QObject *watched, QEvent *event)
{
    // The zero timer lets the window finish handling this change before its state is set again.
    if (watched == &m_window && event->type() == QEvent::WindowStateChange
        && (m_window.windowState() & Qt::WindowMinimized) && !m_closed())
        QTimer::singleShot(0, this, &AlertStaysUp::restoreFromMinimized);
    return false;
}

void AlertStaysUp::restoreFromMinimized()
{
    // Asked again because the alert may have closed, or been restored, before the timer ran.
    if (m_closed() || !(m_window.windowState() & Qt::WindowMinimized))
        return;
    m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
    m_window.show();
    m_window.raise();
    if (m_takesKeys())
        m_window.activateWindow();
}
