#pragma once

#include <memory>

class ActivitySource;
class QObject;

// The activity sources of Wayland desktops, each nullptr where the desktop does not
// offer its mechanism. createActivitySource() tries them in order.
namespace IdleSources {

// ext-idle-notify-v1, else org_kde_kwin_idle, on a Wayland connection of our own.
std::unique_ptr<ActivitySource> connectWayland(QObject *parent);

// GNOME's idle monitor on the session bus.
std::unique_ptr<ActivitySource> connectMutter(QObject *parent);

} // namespace IdleSources
