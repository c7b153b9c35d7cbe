/*
 * Works out the corner from the sizes alone, then limits it to the area's top left.
 */
#include "alert/HeadsUpPlace.h"

#include <algorithm>

QPoint headsUpPlace(const QRect &workArea, const QSize &notice, int margin)
{
    // Area 0 to 1920, notice 200 and margin 12 give x = 1708.
    const int x = workArea.x() + workArea.width() - notice.width() - margin;
    const int y = workArea.y() + workArea.height() - notice.height() - margin;
    return {std::max(x, workArea.x()), std::max(y, workArea.y())};
}
