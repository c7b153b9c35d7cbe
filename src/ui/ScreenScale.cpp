/*
 * Scales a length in integers only, rounding by the remainder of the division.
 */
#include "ui/ScreenScale.h"

#include <QtGlobal>

#include <cstdlib>

namespace ScreenScale {

int ScaleDimension(int x, int pixelsPerInch)
{
    const qint64 product = static_cast<qint64>(x) * pixelsPerInch;
    qint64 quotient = product / DesignedPixelsPerInch;
    const qint64 remainder = product % DesignedPixelsPerInch;
    // At 144, x = 5 gives 720 = 7 * 96 + 48; twice 48 reaches 96, so the result is 8, and -5 gives
    // -8.
    if (std::llabs(remainder) * 2 >= DesignedPixelsPerInch)
        quotient += product < 0 ? -1 : 1;
    return static_cast<int>(quotient);
}

} // namespace ScreenScale
