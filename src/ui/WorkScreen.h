#pragma once

#include "ui/ScreenChoice.h"

#include <QList>
#include <QRect>

// The monitors as they are now, for windows that open where the user works.
namespace WorkScreen {

QList<ScreenChoice::Monitor> monitors();
qsizetype primaryIndex();
// The work area of the monitor a window opens on now: the pointer's one when
// followPointer is set, else (or when the pointer is on none) the primary one.
QRect workArea(bool followPointer);
// Every monitor's work area but that one.
QList<QRect> otherWorkAreas(bool followPointer);

} // namespace WorkScreen
