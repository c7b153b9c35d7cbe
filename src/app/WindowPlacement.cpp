#include "app/WindowPlacement.h"

namespace WindowPlacement {

QPoint shownPlace(const QRect &frame, const QSize &desktop, const QSize &primaryWorkArea)
{
    QPoint place = frame.topLeft();
    if (place.x() + 100 > desktop.width())
        place.setX(primaryWorkArea.width() - frame.width());
    if (place.y() + 100 > desktop.height())
        place.setY(primaryWorkArea.height() - frame.height());
    return place;
}

} // namespace WindowPlacement
