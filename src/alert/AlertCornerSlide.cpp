/*
 * Moves the window in two position animations, the second begun by the finished signal of the
 * first. In between, while the window is out of view, it gets its half size and its contents are
 * told. start() returns at once, so everything after the first slide depends on the event loop
 * running.
 */
#include "alert/AlertCornerSlide.h"

#include <QPropertyAnimation>
#include <QScreen>
#include <QWidget>

namespace {
constexpr int SlideOutMs = 10;
constexpr int SlideInMs = 500;
constexpr qreal DismissedOpacity = 128.0 / 255.0; // blend value 128 of 255: half transparent
} // namespace

AlertCornerSlide::AlertCornerSlide(QWidget &window, std::function<void()> resized, std::function<QRect()> workArea)
    : QObject(&window), m_window(window), m_resized(std::move(resized)), m_workArea(std::move(workArea))
{
}

void AlertCornerSlide::start()
{
    // Slide away upward; the shrinking and the slide back in follow.
    auto *out = new QPropertyAnimation(&m_window, "pos", this);
    out->setDuration(SlideOutMs);
    const int screenTop = m_window.screen() ? m_window.screen()->geometry().top() : 0;
    // The frame's full height is taken off, title bar included: screen top 0 and height 300 give y
    // = -300.
    out->setEndValue(QPoint(m_window.x(), screenTop - m_window.frameGeometry().height()));
    connect(out, &QAbstractAnimation::finished, this, &AlertCornerSlide::shrinkToCorner);
    out->start(QAbstractAnimation::DeleteWhenStopped);
}

void AlertCornerSlide::shrinkToCorner()
{
    const QSize outer = m_window.frameGeometry().size();
    // setFixedSize() counts without the frame, but the halving is of the outer size. Outer 416x340
    // around 400x300 leaves a frame of 16x40; half is 208x170, so the inside becomes 192x130.
    const QSize frame = outer - m_window.size();
    const QSize half(outer.width() / 2, outer.height() / 2);
    m_window.setFixedSize(half - frame);
    if (m_resized)
        m_resized();

    const QScreen *screen = m_window.screen();
    QRect area = m_workArea ? m_workArea() : QRect();
    if (area.isEmpty())
        area = screen ? screen->geometry() : QRect(0, 0, half.width(), half.height());
    // Adds x and width because QRect::right() is one less: 0 + 1920 - 208 = 1712.
    const QPoint corner(area.x() + area.width() - half.width(), area.y());
    m_window.move(corner.x(), corner.y() - half.height());
    auto *in = new QPropertyAnimation(&m_window, "pos", this);
    in->setDuration(SlideInMs);
    in->setStartValue(m_window.pos());
    in->setEndValue(corner);
    in->start(QAbstractAnimation::DeleteWhenStopped);

    // Set as the slide begins, so the window is already half transparent on its way in.
    m_window.setWindowOpacity(DismissedOpacity);
}
