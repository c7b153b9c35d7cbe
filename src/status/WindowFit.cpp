/*
 * Works out window places one axis at a time in 64-bit integers. The first public function cuts
 * and shifts a rectangle into an area through a shared per-axis helper; the second corrects a
 * requested place by the gap between the landed window and the corner, then limits the sum to the
 * int range. Neither touches a window, so applying the answer is up to the caller.
 */
#include "status/WindowFit.h"

#include <algorithm>
#include <limits>

namespace WindowFit {

namespace {

int clampToInt(qint64 v)
{
    return static_cast<int>(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// One axis: start and length of the rect against the area's start and length.
struct Span {
    qint64 start;
    qint64 length;
};

Span fitSpan(Span rect, Span area)
{
    const qint64 length = std::min(rect.length, area.length);
    // The length is cut first, so the upper bound cannot fall below the lower one, which
    // std::clamp requires. Area 0 with length 100 and a rect at 90 with length 30 give start 70.
    const qint64 start = std::clamp(rect.start, area.start, area.start + area.length - length);
    return {start, length};
}

} // namespace

QRect inside(const QRect &rect, const QRect &area)
{
    if (area.isEmpty())
        return rect;
    // Lengths from the corners: width() of a rect spanning the integer range overflows.
    const Span x = fitSpan({rect.left(), std::max<qint64>(qint64(rect.right()) - rect.left() + 1, 0)},
                           {area.left(), qint64(area.right()) - area.left() + 1});
    const Span y = fitSpan({rect.top(), std::max<qint64>(qint64(rect.bottom()) - rect.top() + 1, 0)},
                           {area.top(), qint64(area.bottom()) - area.top() + 1});
    return QRect(QPoint(int(x.start), int(y.start)), QPoint(int(x.start + x.length - 1), int(y.start + y.length - 1)));
}

QPoint cornerAfterLanding(QPoint requested, const QRect &landed, const QRect &workArea, bool fitX, bool fitY)
{
    QPoint place = requested;
    // Asked for 500, landed with its right edge at 1010 in an area ending at 999: the next request
    // is 489.
    if (fitX)
        place.setX(clampToInt(qint64(requested.x()) + qint64(workArea.right()) - landed.right()));
    if (fitY)
        place.setY(clampToInt(qint64(requested.y()) + qint64(workArea.bottom()) - landed.bottom()));
    return place;
}

} // namespace WindowFit
