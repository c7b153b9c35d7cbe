/*
 * Draws the focus frame of one window with a single overlay widget that moves from control to
 * control. Each focus change in the application reaches follow(), which makes the overlay a child
 * of the focused widget and filters that widget's events to keep up with its size. When the focus
 * leaves the window, the overlay returns to the window and hides.
 */
#include "ui/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

constexpr int RingWidth = 2;

class Ring final : public QWidget {
public:
    explicit Ring(QWidget *window) : QWidget(window), m_window(window)
    {
        setObjectName(QStringLiteral("focusRing"));
        // The ring covers the whole control, so clicks have to pass through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_target && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            setGeometry(m_target->rect());
        if (watched == m_target && event->type() == QEvent::Hide)
            hide();
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QPen pen(palette().color(QPalette::Active, QPalette::Highlight), RingWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        // A pen is centred on its path: moving each edge in by half the width, 1 for a width of 2,
        // keeps the whole stroke inside the widget.
        p.drawRect(QRectF(rect()).adjusted(RingWidth / 2.0, RingWidth / 2.0, -RingWidth / 2.0, -RingWidth / 2.0));
    }

private:
    void follow(QWidget *now)
    {
        if (m_target)
            m_target->removeEventFilter(this);
        m_target = (now && now != this && now->window() == m_window) ? now : nullptr;
        if (!m_target) {
            // Back to the window, so a control deleted with the focus does not take the ring along.
            if (parentWidget() != m_window)
                setParent(m_window);
            hide();
            return;
        }
        // A child of the control: drawn over it, moved and clipped with it.
        setParent(m_target);
        setGeometry(m_target->rect());
        m_target->installEventFilter(this);
        // Moving to a new parent hides a widget, so the ring must be shown again.
        show();
        raise();
    }

    QWidget *m_window;
    QPointer<QWidget> m_target;
};

} // namespace

void showFocusRing(QWidget *window)
{
    new Ring(window);
}
