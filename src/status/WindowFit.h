#pragma once

#include <QPoint>
#include <QRect>

// Keeping a top-level window inside a work area, as plain geometry. Sums are done in
// 64 bits: places read from a hand-edited file may lie near the integer limits.
namespace WindowFit {

// rect moved by the least distance that puts all of it inside area; a side longer
// than the area's is cut to the area's first. An empty area leaves rect as it is.
QRect inside(const QRect &rect, const QRect &area);

// Where to ask for the window's place again once it has landed. requested is the
// place that was asked for, landed what the window covers now (its frame, or only
// its client area when the window manager tells nothing of the frame: a title bar
// the manager adds without saying so shows as the client area landing lower).
// On the axes asked for, the answer moves the landed window flush into the
// bottom-right corner of workArea; the other axis keeps the requested value.
QPoint cornerAfterLanding(QPoint requested, const QRect &landed, const QRect &workArea, bool fitX, bool fitY);

} // namespace WindowFit
