/*
 * Reads a screen's logical dots per inch as a whole number; the widget overload picks the screen
 * and leaves the rest to the other one.
 */
#include "ui/ScreenDpi.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace ScreenScale {

int pixelsPerInch(const QScreen *screen)
{
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : DesignedPixelsPerInch;
}

int pixelsPerInch(const QWidget *widget)
{
    return pixelsPerInch(widget->screen() ? widget->screen() : QGuiApplication::primaryScreen());
}

} // namespace ScreenScale
