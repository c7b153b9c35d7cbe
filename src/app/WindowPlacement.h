#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace WindowPlacement {

// Where Show Window puts the status window's frame so that all of it can be seen: a
// frame wholly inside one of the work areas stays; any other goes into the work
// area it overlaps most (the primary one when it overlaps none) by the shortest
// move, and is cut to that area's size if it is larger.
QRect shownFrame(const QRect &frame, const QList<QRect> &workAreas, const QRect &primaryWorkArea);

} // namespace WindowPlacement
