/*
 * Drags a window by following the pointer from event to event. A press stores the pointer's place
 * in the shared state, each move shifts the window by the distance since the stored place and
 * stores the new one, and a release clears the flag. Events come in through the event filter or by
 * a direct call to the handler.
 */
#include "ui/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>

WindowDrag::WindowDrag(QWidget *window, DragState &state, bool consume, MoveTo moveTo)
    : QObject(window), m_window(window), m_state(state), m_consume(consume), m_moveTo(std::move(moveTo))
{
}

void WindowDrag::watch(std::initializer_list<QObject *> parts)
{
    for (QObject *part : parts)
        part->installEventFilter(this);
}

bool WindowDrag::handle(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            return false;
        // Global coordinates, because local ones would shift as the window moves under the
        // pointer.
        const QPoint at = mouse->globalPosition().toPoint();
        m_state.dragging = true;
        m_state.dx = at.x();
        m_state.dy = at.y();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_state.dragging)
            return false;
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        // Pointer from 100 to 107 with the window at 40: the new left is 47.
        const QPoint topLeft = m_window->pos() + QPoint(at.x() - m_state.dx, at.y() - m_state.dy);
        if (m_moveTo)
            m_moveTo(topLeft);
        else
            m_window->move(topLeft);
        m_state.dx = at.x();
        m_state.dy = at.y();
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_state.dragging = false;
        return true;
    default:
        return false;
    }
}

bool WindowDrag::eventFilter(QObject *, QEvent *event)
{
    // The handler runs first, so the drag works even when events are passed on.
    return handle(event) && m_consume;
}
