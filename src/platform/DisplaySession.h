#pragma once

#include <QByteArray>
#include <QString>

// Which display server the user's desktop runs, judged from the session's
// environment rather than from Qt's platform: in a Wayland session Qt may well run
// on XWayland, where X11 sees the mouse and keys only over X11 windows.
namespace DisplaySession {

enum class Kind { X11, Wayland, None };

struct Environment {
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray sessionType;    // XDG_SESSION_TYPE
    QByteArray display;        // DISPLAY
    QByteArray qtPlatform;     // QT_QPA_PLATFORM

    static Environment current();
};

Kind kind(const Environment &env);
inline Kind current() { return kind(Environment::current()); }

// The Qt platform to ask for before the application object exists, or empty to
// leave Qt's own choice. On a Wayland desktop with XWayland, X11 first: placing
// windows, keeping them above others and snapping need it. The user's own
// QT_QPA_PLATFORM always wins; a lone Wayland platform only gets X11 behind it, for
// a system without Qt's Wayland platform.
QByteArray preferredQtPlatform(const Environment &env);

// What the windows cannot do on the given Qt platform, for one line on stderr;
// empty where nothing is missing.
QString missingWindowFeatures(const QString &qtPlatformName);

} // namespace DisplaySession
