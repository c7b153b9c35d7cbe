// The time-left window's event handlers: dragging, the tray menu, remembering size
// and place, closing, and keeping the window on top.
#include "status/TForm2.h"

#include "platform/WindowStacking.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "status/StatusLayout.h"
#include "status/WindowFit.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

void TForm2::mousePressEvent(QMouseEvent *event)
{
    // Presses on every part of the window arrive here: the panels, captions and
    // LEDs leave mouse events unhandled.
    if (event->button() == Qt::RightButton) {
        if (m_callbacks.openTrayMenu)
            m_callbacks.openTrayMenu(QCursor::pos());
        event->accept();
        return;
    }
    // The user places the window from now on.
    m_defaultLeftPending = false;
    m_defaultTopPending = false;
    m_drag->handle(event);
    event->accept();
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (event->key() == Qt::Key_Menu || shiftF10) {
        openMenuFromKeyboard();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm2::contextMenuEvent(QContextMenuEvent *event)
{
    // A right click already opened the menu on the press; the desktop's own menu key
    // may arrive here as well as a key press, and opening an open menu only places it.
    if (event->reason() == QContextMenuEvent::Keyboard)
        openMenuFromKeyboard();
    event->accept();
}

void TForm2::openMenuFromKeyboard()
{
    if (m_callbacks.openTrayMenu)
        m_callbacks.openTrayMenu(mapToGlobal(rect().center()));
}

void TForm2::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag->handle(event))
        event->accept();
}

void TForm2::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag->handle(event);
    event->accept();
}

void TForm2::moveWindow(QPoint topLeft)
{
    if (m_screenSnap) {
        QRect frame = frameGeometry();
        frame.moveTopLeft(topLeft);
        const QScreen *monitor = QGuiApplication::screenAt(frame.center());
        if (!monitor)
            monitor = screen() ? screen() : QGuiApplication::primaryScreen();
        if (monitor)
            topLeft = StatusLayout::snapToWorkArea(frame, monitor->availableGeometry()).topLeft();
    }
    if (topLeft != pos())
        move(topLeft);
}

void TForm2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Showing delivers a resize the layout has already followed; that one is not
    // the user's and must not write the size.
    if (size() != m_laidOutSize)
        FormResize();
}

void TForm2::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    savePlace(false);
}

void TForm2::savePlace(bool force)
{
    const bool left = m_saveLeft && (force || m_savedLeft != x());
    const bool top = m_saveTop && (force || m_savedTop != y());
    if (!left && !top)
        return;
    guardedWrite([this, left, top] {
        if (left) {
            Settings::setLeft(m_settings, x());
            m_savedLeft = x();
        }
        if (top) {
            Settings::setTop(m_settings, y());
            m_savedTop = y();
        }
    });
}

void TForm2::closeEvent(QCloseEvent *event)
{
    const bool tray = !m_callbacks.trayAvailable || m_callbacks.trayAvailable();
    if (!tray) {
        // Hidden without a tray icon the program could not be reached again.
        event->ignore();
        ensureTaskbarEntry();
        showMinimized();
        return;
    }
    event->accept();
    if (Settings::trayNotifications(m_settings) && m_callbacks.showBalloon)
        m_callbacks.showBalloon(m_stillHereTitle, m_appName);
}

void TForm2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Sent before the window is mapped: the hints are there when the manager looks.
    askToFloat();
    if (m_defaultLeftPending || m_defaultTopPending)
        QTimer::singleShot(0, this, [this] { fitDefaultPlaceToFrame(20); });
}

bool TForm2::compositorPlaces()
{
    // A Wayland client neither chooses nor learns where its window is.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void TForm2::askToFloat()
{
    // A tiling manager would stretch the window over the whole workspace, where it
    // can be neither closed nor minimised. A tool window is floated as a utility
    // window already; a normal one is marked a dialog too.
    if (windowType() == Qt::Window && m_callbacks.askToFloat)
        m_callbacks.askToFloat(winId());
    // Wayland has no window types: compositors float a window whose size cannot
    // change, and decide so only when it first appears. The user may resize it again
    // once it is on the screen.
    if (compositorPlaces() && !m_fixedForMapping) {
        m_fixedForMapping = true;
        setFixedSize(size());
    }
}

void TForm2::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_fixedForMapping)
        return;
    // The first picture has gone out with the fixed size; the next request frees it.
    m_fixedForMapping = false;
    QTimer::singleShot(0, this, [this] {
        if (m_fixedForMapping)
            return;
        setMinimumSize(minimumShownSize());
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    });
}

void TForm2::fitDefaultPlaceToFrame(int attemptsLeft)
{
    // The window manager's frame is known only some time after the window is
    // mapped; until then the default corner leaves the frame hanging off the work
    // area by its own size.
    if (!m_defaultLeftPending && !m_defaultTopPending)
        return;
    const QRect frame = frameGeometry();
    if (frame.size() == size() && attemptsLeft > 0) {
        QTimer::singleShot(50, this, [this, attemptsLeft] { fitDefaultPlaceToFrame(attemptsLeft - 1); });
        return;
    }
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary && !compositorPlaces()) {
        // A manager that does not tell the frame's size still shows where the client
        // area landed: a title bar added above it pushes it down by its height.
        const QPoint place = WindowFit::cornerAfterLanding(m_requestedPlace, frame.united(geometry()),
                                                           primary->availableGeometry(), m_defaultLeftPending,
                                                           m_defaultTopPending);
        if (place != pos())
            move(place);
    }
    m_defaultLeftPending = false;
    m_defaultTopPending = false;
}

void TForm2::showWithoutTray()
{
    if (!isHidden())
        return;
    ensureTaskbarEntry();
    show();
}

void TForm2::ensureTaskbarEntry()
{
    if (windowType() != Qt::Tool)
        return;
    const QRect place = geometry();
    // Changing the window's type recreates it hidden; the caller shows it again.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    setGeometry(place);
}

void TForm2::startStayOnTop()
{
    TimerStayOnTop->start();
}

void TForm2::stopStayOnTop()
{
    TimerStayOnTop->stop();
    if (testAttribute(Qt::WA_WState_Created))
        m_stacking->setKeepAbove(winId(), false);
}

bool TForm2::stayOnTopRunning() const
{
    return TimerStayOnTop->isActive();
}

void TForm2::TimerStayOnTopTimer()
{
    if (isHidden())
        show();
    if (IsFullyCovered()) {
        // Topmost through the window manager: toggling Qt's stays-on-top flag would
        // recreate the window and lose its place for a moment.
        m_stacking->setKeepAbove(winId(), true);
        raise();
    }
}

bool TForm2::IsFullyCovered()
{
    if (!testAttribute(Qt::WA_WState_Created))
        return false;
    const std::optional<WindowStacking::Above> above = m_stacking->windowsAbove(winId());
    if (!above)
        return false;
    return StatusLayout::isFullyCovered(above->own, above->others);
}

void TForm2::bringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}
