#pragma once

#include <QObject>
#include <functional>

// Calls `changed` when a system tray may have appeared or gone away, from the
// desktop's own notices rather than by polling. The watch ends with `context`.
void watchTrayChanges(QObject *context, std::function<void()> changed);
