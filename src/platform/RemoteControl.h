#pragma once

#include "platform/Sentence.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Control of the running program from scripts and status bars, on the user's own
// session (Linux: the session bus). The program answers; the command line asks.

// What a client reads of the running program.
struct ControlStatus {
    QString state;                 // "working", "paused" or "alert"
    bool enabled = true;
    // False while the work countdown stands still (nobody there yet, idle past the
    // limit, off, paused, alert): then nextBreakAt is unset and workSecondsLeft holds.
    bool countdownRunning = false;
    QDateTime nextBreakAt;         // where a running countdown reaches zero
    qint64 workSecondsLeft = 0;    // the countdown at the time of asking
    qint64 workPeriodSeconds = 0;  // the full work period
    QDateTime pausedUntil;         // unset when no timed pause is in force
    qint64 idleSeconds = 0;        // at the time of asking

    // Equal in everything that clients are told of when it changes (not the two
    // counts that move every second).
    bool sameAnnounced(const ControlStatus &other) const
    {
        return state == other.state && enabled == other.enabled && countdownRunning == other.countdownRunning
            && nextBreakAt == other.nextBreakAt && workPeriodSeconds == other.workPeriodSeconds
            && pausedUntil == other.pausedUntil;
    }
};

// The answer to a call.
struct ControlAnswer {
    enum Kind { Done, NotNow, BadArgument };
    Kind kind = Done;
    QString message; // why, when not done
    static ControlAnswer done() { return {}; }
};

// The running program's side of the calls.
class ControlHandler {
public:
    virtual ~ControlHandler() = default;
    virtual ControlStatus status() const = 0;
    // 1..1440 minutes, or 0 for until the next local midnight.
    virtual ControlAnswer pause(int minutes) = 0;
    virtual ControlAnswer resume() = 0;
    virtual ControlAnswer resetWorkTime() = 0;
    virtual ControlAnswer showWindow() = 0;
    virtual ControlAnswer testAlert() = 0;
};

// The published interface; unpublished when destroyed.
class ControlEndpoint {
public:
    virtual ~ControlEndpoint() = default;
    // The state or a deadline has changed: clients hear once of what differs from
    // what they were last told. Cheap when nothing differs.
    virtual void statusChanged() = 0;
};

// Publishes handler under a name made from the application id. Nothing (and one
// line on stderr) when there is no session bus or another copy holds the name.
std::unique_ptr<ControlEndpoint> publishControl(const QString &appId, ControlHandler &handler);

// The command line's side: one connection to the running program.
class ControlClient {
public:
    enum class Call { Pause, Resume, ResetWorkTime, ShowWindow, TestAlert };
    // NoAnswer: the program is there but did not answer in time (busy, or stopped).
    enum class Outcome { Done, NotRunning, Refused, NoAnswer };
    struct Reply {
        Outcome outcome = Outcome::Done;
        Sentence message; // one line, for stderr
    };

    virtual ~ControlClient() = default;
    virtual Reply call(Call call, int minutes = 0) = 0;
    // Nothing when the program cannot be asked; error says why.
    virtual std::optional<ControlStatus> status(Sentence &error) = 0;
    // changed runs on every announced change, gone once when the program leaves.
    // False (error set) when the program cannot be watched.
    virtual bool follow(std::function<void()> changed, std::function<void()> gone, Sentence &error) = 0;
};

std::unique_ptr<ControlClient> connectControl(const QString &appId);

// The names on the bus, made from the application id.
namespace ControlNames {
QString service(const QString &appId);
QString path(const QString &appId);
QString interface(const QString &appId);
} // namespace ControlNames
