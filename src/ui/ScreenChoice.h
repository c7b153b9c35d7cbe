#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Which monitor a window opens on and where on it, from plain rectangles so that it
// is tested without a display.
namespace ScreenChoice {

struct Monitor {
    QRect geometry; // the whole monitor
    QRect workArea; // without the panels and docks
};

// The monitor the pointer is on when followPointer is set; otherwise, or when the
// pointer is on none of them, the primary one. -1 only when there are no monitors.
qsizetype chosen(const QList<Monitor> &monitors, qsizetype primary, QPoint pointer, bool followPointer);

enum class Spot { Centre, TopRight };

// A window of this size on the chosen monitor's work area: centred, or in its
// top-right corner inset pixels in from both edges; never starting outside it. An
// empty rectangle when there are no monitors.
QRect place(const QList<Monitor> &monitors, qsizetype primary, QPoint pointer, bool followPointer, QSize size,
            Spot spot, int inset = 0);

// The same inside one known work area.
QRect placeIn(const QRect &workArea, QSize size, Spot spot, int inset = 0);

} // namespace ScreenChoice
