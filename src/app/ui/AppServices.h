#pragma once

#include "online/PostResult.h"
#include "ui/HandlerGuard.h"
#include "ui/OpenMessages.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class ActivitySource;
class ClientIdentity;
class Clock;
class KeyboardMonitor;
class PointerSource;
class PowerEvents;
class QuietTimes;
class StartAtLogin;
class QWidget;

// What the tray form is given from outside: the OS services and the few actions
// that tests must be able to watch or answer.
struct AppServices {
    PointerSource *pointer = nullptr;
    KeyboardMonitor *keyboard = nullptr;
    ActivitySource *activity = nullptr;             // set where the desktop hides the cursor
    PowerEvents *power = nullptr;
    const Clock *clock = nullptr;
    QString programFile;                            // the running program
    QString roamingAppData;                         // the user's roaming data folder
    std::function<bool(const QString &)> folderWritable;
    std::function<quint16()> uiLanguage;
    std::function<void(const QUrl &)> openUrl;      // the desktop's "open"
    std::function<bool()> trayAvailable;
    // How long a tray change settles before the status window follows it: a panel
    // that restarts at once gets its moment before the window comes back.
    std::chrono::milliseconds trayGrace{1000};
    ErrorReporter reportError;
    std::function<void()> quit;                      // ends the program's event loops
    // Calls `changed` when a tray may have come or gone, for as long as context lives.
    std::function<void(QObject *context, std::function<void()> changed)> watchTray;
    // Posts a form to the web service without blocking the event loop (feedback);
    // done runs on this thread, and not at all once context is gone.
    std::function<void(const QString &path, const QStringList &fields, QObject *context,
                       std::function<void(const PostOutcome &)> done)>
        startServicePost;
    // The update check; without a poster there is none (tests that do not need it).
    const ClientIdentity *identity = nullptr;
    std::function<QString(const QString &path, const QStringList &fields)> postToService;
    std::function<void(const QString &title, const QString &text)> showNotice;
    // Questions and pickers of the dialogs; an empty one answers "no" or "cancel".
    ConfirmPrompt confirm;
    std::function<std::optional<QString>(QWidget *parent, const QString &filterName)> pickSoundFile;
    std::function<std::optional<QColor>(QWidget *parent, const QColor &initial)> pickColor;
    // Starts a new copy of the program that takes over once this one has ended;
    // throws TolvaneError when it cannot be started.
    std::function<void()> startNewInstance;
    StartAtLogin *startAtLogin = nullptr;            // the settings dialog's "Start at Login" row
    QuietTimes *quiet = nullptr;                     // what may hold a break back; none: never held
};
