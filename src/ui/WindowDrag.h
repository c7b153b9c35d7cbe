#pragma once

#include <QObject>
#include <QPoint>

#include <functional>
#include <initializer_list>

class QEvent;
class QWidget;

// A form's drag state, public on the form so tests can see it.
struct DragState {
    bool dragging = false;
    int dx = 0; // last pointer position of the drag, screen coordinates
    int dy = 0;
};

// Moves a window by presses and moves on the window or the parts it watches: every
// button but the right one starts a drag, the release ends it. The state lives in
// the form.
class WindowDrag final : public QObject {
public:
    // Where the window goes for a drag step; empty: moved by the step as it is.
    using MoveTo = std::function<void(const QPoint &topLeft)>;
    // consume: the drag's events stop at the filter and never reach the watched part.
    WindowDrag(QWidget *window, DragState &state, bool consume, MoveTo moveTo = {});

    void watch(std::initializer_list<QObject *> parts);
    // One press, move or release; true when the drag used it.
    bool handle(QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window = nullptr;
    DragState &m_state;
    bool m_consume = false;
    MoveTo m_moveTo;
};
