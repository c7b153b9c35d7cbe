#pragma once

#include <QObject>
#include <memory>

class KeyboardMonitor;
class PointerSource;
class PowerEvents;

// The running system's activity and power services. Where the system cannot show
// them (no X11 display, no system bus) these return sources that report nothing:
// a cursor that cannot be read, no key ever down, no power events.
//
// The returned objects are owned by the unique_ptr. When a parent is given, destroy
// the pointer before the parent (or release() it to the parent).
std::unique_ptr<PointerSource> createPointerSource();
std::unique_ptr<KeyboardMonitor> createKeyboardMonitor(QObject *parent = nullptr);
std::unique_ptr<PowerEvents> createPowerEvents(QObject *parent = nullptr);
