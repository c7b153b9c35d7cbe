#include "status/TaskbarFallback.h"

#include <QWidget>

TaskbarFallback::TaskbarFallback(QWidget &window, std::function<bool()> trayAvailable)
    : m_window(window), m_trayAvailable(std::move(trayAvailable))
{
}

bool TaskbarFallback::trayAvailable() const
{
    return !m_trayAvailable || m_trayAvailable();
}

Qt::WindowType TaskbarFallback::windowType() const
{
    return trayAvailable() ? Qt::Tool : Qt::Window;
}

bool TaskbarFallback::closeMinimises()
{
    if (trayAvailable())
        return false;
    // Hidden without a tray icon the program could not be reached again.
    ensureTaskbarEntry();
    m_window.showMinimized();
    return true;
}

void TaskbarFallback::showWithoutTray()
{
    if (!m_window.isHidden())
        return;
    ensureTaskbarEntry();
    m_window.show();
}

void TaskbarFallback::ensureTaskbarEntry()
{
    if (m_window.windowType() != Qt::Tool)
        return;
    const QRect place = m_window.geometry();
    // Changing the window's type recreates it hidden; the caller shows it again.
    m_window.setWindowFlags((m_window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    m_window.setGeometry(place);
}
