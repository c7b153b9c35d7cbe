// The time-left window's event handlers: the mouse and keys (dragging, the tray
// menu), size and place changes, showing and closing; each hands over to the part
// that does the job.
#include "status/TForm2.h"

#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "status/FloatingRequest.h"
#include "status/StayOnTopKeeper.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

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
    m_placement.userPlaces();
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
    m_placeStore.placeChanged(pos(), false);
}

void TForm2::closeEvent(QCloseEvent *event)
{
    if (m_taskbar.closeMinimises()) {
        event->ignore();
        return;
    }
    event->accept();
    if (Settings::trayNotifications(m_settings) && m_callbacks.showBalloon)
        m_callbacks.showBalloon(m_stillHereTitle, m_appName);
}

void TForm2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_floating->beforeShow();
    m_placement.shown();
}

void TForm2::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    m_floating->afterPaint();
}

void TForm2::showWithoutTray()
{
    m_taskbar.showWithoutTray();
}

void TForm2::startStayOnTop()
{
    m_stayOnTop->start();
}

void TForm2::stopStayOnTop()
{
    m_stayOnTop->stop();
}

bool TForm2::stayOnTopRunning() const
{
    return m_stayOnTop->running();
}

void TForm2::TimerStayOnTopTimer()
{
    m_stayOnTop->keep();
}

bool TForm2::IsFullyCovered()
{
    return m_stayOnTop->isFullyCovered();
}

void TForm2::bringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}
