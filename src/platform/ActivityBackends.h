#pragma once

#include <QObject>
#include <memory>

class ActivitySource;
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

// Activity on desktops that hide the cursor from programs, chosen by the session
// type: nullptr on an X11 session with a display, where the pointer and keyboard sources serve. On
// a Wayland session the compositor's idle notifications (or GNOME's idle monitor),
// and a source whose canSeeActivity() is false where nothing shows activity. On a
// Wayland session the pointer and keyboard sources above see nothing, on purpose:
// through XWayland they would see only X11 windows.
std::unique_ptr<ActivitySource> createActivitySource(QObject *parent = nullptr);
