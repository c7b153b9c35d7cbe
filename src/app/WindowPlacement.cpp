/*
 * Returns a frame unchanged once a work area contains it, and otherwise fits it into the area with
 * the largest overlap.
 */
#include "app/WindowPlacement.h"

#include "status/WindowFit.h"

namespace WindowPlacement {

QRect shownFrame(const QRect &frame, const QList<QRect> &workAreas, const QRect &primaryWorkArea)
{
    QRect target = primaryWorkArea;
    qint64 mostOverlap = 0;
    for (const QRect &area : workAreas) {
        if (!frame.isEmpty() && area.contains(frame))
            return frame;
        const QRect overlap = area.intersected(frame);
        const qint64 size = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        // Strictly greater, so on equal overlaps the earlier area in the list wins.
        if (size > mostOverlap) {
            mostOverlap = size;
            target = area;
        }
    }
    return WindowFit::inside(frame, target);
}

} // namespace WindowPlacement
