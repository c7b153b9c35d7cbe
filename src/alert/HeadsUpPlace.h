#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the heads-up goes: the bottom-right corner of a monitor's work area, margin
// away from its edges, clear of the middle where the user works. A notice larger than
// the area keeps its top-left corner inside it.
QPoint headsUpPlace(const QRect &workArea, const QSize &notice, int margin);
