#include "app/WindowPlacement.h"

#include "status/StatusLayout.h"

namespace WindowPlacement {

QPoint shownPlace(const QRect &frame, const QRect &desktop, const QRect &primaryWorkArea)
{
    // 64-bit sums: a stored place near the integer limits must not overflow.
    const QPoint corner = StatusLayout::bottomRightPlace(primaryWorkArea, frame.size());
    QPoint place = frame.topLeft();
    if (qint64(frame.left()) + 100 > qint64(desktop.right()) + 1)
        place.setX(corner.x());
    if (qint64(frame.top()) + 100 > qint64(desktop.bottom()) + 1)
        place.setY(corner.y());
    return place;
}

} // namespace WindowPlacement
