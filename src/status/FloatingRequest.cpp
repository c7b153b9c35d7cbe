#include "status/FloatingRequest.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

FloatingRequest::FloatingRequest(QWidget &window, std::function<void(quintptr)> askToFloat, QSize minimumSize)
    : m_window(window), m_askToFloat(std::move(askToFloat)), m_minimumSize(minimumSize)
{
}

bool FloatingRequest::compositorPlaces()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void FloatingRequest::beforeShow()
{
    // A tool window is floated as a utility window already; a normal one is marked
    // a dialog too.
    if (m_window.windowType() == Qt::Window && m_askToFloat)
        m_askToFloat(m_window.winId());
    // Wayland has no window types: compositors float a window whose size cannot
    // change, and decide so only when it first appears. The user may resize it again
    // once it is on the screen.
    if (compositorPlaces() && !m_fixedForMapping) {
        m_fixedForMapping = true;
        m_window.setFixedSize(m_window.size());
    }
}

void FloatingRequest::afterPaint()
{
    if (!m_fixedForMapping)
        return;
    // The next request frees the size again.
    m_fixedForMapping = false;
    QTimer::singleShot(0, &m_window, [this] {
        if (m_fixedForMapping)
            return;
        m_window.setMinimumSize(m_minimumSize);
        m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    });
}
