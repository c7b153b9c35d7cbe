#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// What the desktop says about whether the user may be interrupted now. Each watch
// follows its source's own change notices and keeps the last answer, so asking is
// free and nothing runs while nothing changes. A watch that cannot tell (no
// notification service, no window manager hints, a desktop that offers no way)
// answers "not quiet" and says so once on stderr: it never keeps a break back.
class QuietWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~QuietWatch() override = default;

    virtual bool isQuiet() const = 0;
    // A watch that is not wanted follows nothing and answers "not quiet". Off at first.
    virtual void setWatching(bool on) = 0;

signals:
    // The answer may have changed.
    void changed();
};

// Programs the user runs on this computer, looked at only when asked.
class ProgramList {
public:
    virtual ~ProgramList() = default;
    // The first of names (compared without case, as the program's file name) that
    // is running now; nothing when none is or the list cannot be read.
    virtual std::optional<QString> firstRunning(const QStringList &names) = 0;
};

// The desktop's do-not-disturb switch (the notification service's Inhibited flag).
std::unique_ptr<QuietWatch> createDoNotDisturbWatch(QObject *parent = nullptr);
// GNOME's do-not-disturb switch (notification banners off), through the desktop
// portal's settings; a system without that switch gives a watch that never is quiet.
std::unique_ptr<QuietWatch> createBannersOffWatch(QObject *parent = nullptr);
// Whether the focused window covers its screen (X11 window manager hints).
std::unique_ptr<QuietWatch> createFullScreenWatch(QObject *parent = nullptr);
std::unique_ptr<ProgramList> createProgramList();
