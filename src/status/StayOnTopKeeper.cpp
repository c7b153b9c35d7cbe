#include "status/StayOnTopKeeper.h"

#include "platform/WindowStacking.h"
#include "status/StatusLayout.h"

#include <QTimer>
#include <QWidget>

StayOnTopKeeper::StayOnTopKeeper(QWidget &window, WindowStacking *stacking)
    : QObject(&window), m_window(window)
{
    if (stacking) {
        m_stacking = stacking;
    } else {
        m_ownStacking = std::make_unique<NoWindowStacking>();
        m_stacking = m_ownStacking.get();
    }
    m_timer = new QTimer(this);
    m_timer->setInterval(500);
}

StayOnTopKeeper::~StayOnTopKeeper() = default;

void StayOnTopKeeper::start()
{
    m_timer->start();
}

void StayOnTopKeeper::stop()
{
    m_timer->stop();
    if (m_window.testAttribute(Qt::WA_WState_Created))
        m_stacking->setKeepAbove(m_window.winId(), false);
}

bool StayOnTopKeeper::running() const
{
    return m_timer->isActive();
}

void StayOnTopKeeper::keep()
{
    if (m_window.isHidden())
        m_window.show();
    if (isFullyCovered()) {
        // Topmost through the window manager: toggling Qt's stays-on-top flag would
        // recreate the window and lose its place for a moment.
        m_stacking->setKeepAbove(m_window.winId(), true);
        m_window.raise();
    }
}

bool StayOnTopKeeper::isFullyCovered() const
{
    if (!m_window.testAttribute(Qt::WA_WState_Created))
        return false;
    const std::optional<WindowStacking::Above> above = m_stacking->windowsAbove(m_window.winId());
    if (!above)
        return false;
    return StatusLayout::isFullyCovered(above->own, above->others);
}
