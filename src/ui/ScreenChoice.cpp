/*
 * Picks a monitor by index and works out a window's rectangle inside that monitor's work area.
 * place chains the two steps, chosen and then placeIn. Everything comes in as arguments, so no
 * call depends on an earlier one.
 */
#include "ui/ScreenChoice.h"

#include <algorithm>

namespace ScreenChoice {

qsizetype chosen(const QList<Monitor> &monitors, qsizetype primary, QPoint pointer, bool followPointer)
{
    if (monitors.isEmpty())
        return -1;
    if (followPointer) {
        for (qsizetype i = 0; i < monitors.size(); ++i)
            if (monitors.at(i).geometry.contains(pointer))
                return i;
    }
    // A primary index outside the list, such as -1, falls back to the first monitor.
    return primary >= 0 && primary < monitors.size() ? primary : 0;
}

QRect placeIn(const QRect &area, QSize size, Spot spot, int inset)
{
    // On a 1920x1040 area at (0, 0), a 400x300 window centres at (760, 370); top-right with inset
    // 10 it starts at (1510, 10).
    QPoint at = spot == Spot::Centre
        ? QPoint(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2)
        : QPoint(area.x() + area.width() - size.width() - inset, area.y() + inset);
    // A window larger than the area shows its top-left part, with its controls' start.
    at.setX(std::max(at.x(), area.x()));
    at.setY(std::max(at.y(), area.y()));
    return QRect(at, size);
}

QRect place(const QList<Monitor> &monitors, qsizetype primary, QPoint pointer, bool followPointer, QSize size,
            Spot spot, int inset)
{
    const qsizetype index = chosen(monitors, primary, pointer, followPointer);
    if (index < 0)
        return {};
    return placeIn(monitors.at(index).workArea, size, spot, inset);
}

} // namespace ScreenChoice
