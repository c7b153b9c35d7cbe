#pragma once

#include "ui/ScreenScale.h"

class QScreen;
class QWidget;

namespace ScreenScale {

// The logical resolution of screen, rounded; the designed one without a screen.
int pixelsPerInch(const QScreen *screen);
// The widget's own screen, else the primary one.
int pixelsPerInch(const QWidget *widget);

} // namespace ScreenScale
