#include "status/StatusWindowPlacement.h"

#include "settings/Settings.h"
#include "status/FloatingRequest.h"
#include "status/StatusLayout.h"
#include "status/StatusPlaceStore.h"
#include "status/WindowFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

StatusWindowPlacement::StatusWindowPlacement(QWidget &window, IniFile &settings, StatusPlaceStore &store)
    : m_window(window), m_settings(settings), m_store(store)
{
}

QPoint StatusWindowPlacement::restoreSize(int designedWidth, int designedHeight)
{
    int height = Settings::height(m_settings).value_or(designedHeight);
    int width = Settings::width(m_settings).value_or(designedWidth);
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary) {
        // A stored size beyond the whole desktop would put the default place far off it.
        const QSize desktop = primary->virtualGeometry().size();
        height = std::min(height, desktop.height());
        width = std::min(width, desktop.width());
    }
    m_window.resize(width, height);

    // The bottom-right corner of the primary screen's work area.
    return primary ? StatusLayout::bottomRightPlace(primary->availableGeometry(), m_window.size()) : QPoint(0, 0);
}

void StatusWindowPlacement::restorePlace(QPoint defaultPlace)
{
    m_store.setSaveSizeEnabled(true);
    m_store.setSaveLeftEnabled(true);
    const std::optional<int> left = Settings::left(m_settings);
    m_defaultLeftPending = !left;
    moveTo(QPoint(left.value_or(defaultPlace.x()), m_window.y()));
    // A hidden window hears of its move only when shown: save it now.
    m_store.placeChanged(m_window.pos(), true);

    m_store.setSaveTopEnabled(true);
    const std::optional<int> top = Settings::top(m_settings);
    m_defaultTopPending = !top;
    moveTo(QPoint(m_window.x(), top.value_or(defaultPlace.y())));
    m_store.placeChanged(m_window.pos(), true);

    // The place is the program's and the frame's, even where it equals the one a new
    // window starts with (0, 0): moved only by Qt's move, the window manager is told
    // so and puts the frame's corner there instead of placing the window itself.
    m_window.move(m_window.pos());
    m_requestedPlace = m_window.pos();
}

void StatusWindowPlacement::moveTo(QPoint topLeft)
{
    if (m_screenSnap) {
        QRect frame = m_window.frameGeometry();
        frame.moveTopLeft(topLeft);
        const QScreen *monitor = QGuiApplication::screenAt(frame.center());
        if (!monitor)
            monitor = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
        if (monitor)
            topLeft = StatusLayout::snapToWorkArea(frame, monitor->availableGeometry()).topLeft();
    }
    if (topLeft != m_window.pos())
        m_window.move(topLeft);
}

void StatusWindowPlacement::userPlaces()
{
    m_defaultLeftPending = false;
    m_defaultTopPending = false;
}

void StatusWindowPlacement::shown()
{
    if (m_defaultLeftPending || m_defaultTopPending)
        QTimer::singleShot(0, &m_window, [this] { fitDefaultPlaceToFrame(20); });
}

void StatusWindowPlacement::fitDefaultPlaceToFrame(int attemptsLeft)
{
    // The window manager's frame is known only some time after the window is
    // mapped; until then the default corner leaves the frame hanging off the work
    // area by its own size.
    if (!m_defaultLeftPending && !m_defaultTopPending)
        return;
    const QRect frame = m_window.frameGeometry();
    if (frame.size() == m_window.size() && attemptsLeft > 0) {
        QTimer::singleShot(50, &m_window, [this, attemptsLeft] { fitDefaultPlaceToFrame(attemptsLeft - 1); });
        return;
    }
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary && !FloatingRequest::compositorPlaces()) {
        // A manager that does not tell the frame's size still shows where the client
        // area landed: a title bar added above it pushes it down by its height.
        const QPoint place = WindowFit::cornerAfterLanding(m_requestedPlace, frame.united(m_window.geometry()),
                                                           primary->availableGeometry(), m_defaultLeftPending,
                                                           m_defaultTopPending);
        if (place != m_window.pos())
            m_window.move(place);
    }
    m_defaultLeftPending = false;
    m_defaultTopPending = false;
}
