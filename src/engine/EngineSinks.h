#pragma once

#include <QString>

// What the break engine needs from the windows around it. The tray form (or small
// adapters it owns) implements these; tests use recording fakes.

// The status window's two LED labels and the enabled/paused look.
class EngineDisplay {
public:
    virtual ~EngineDisplay() = default;
    // "Next Rest" label (My7Seg1). May throw; the engine ignores the failure.
    virtual void setNextRestText(const QString &text) = 0;
    // "Idle Time" label (My7Seg2). May throw; the engine ignores the failure.
    virtual void setIdleTimeText(const QString &text) = 0;
    // Enabled: status colours $0080FFFF and tray image "bell"; paused: red $000000FF
    // and "belldisabled".
    virtual void showEnabled(bool enabled) = 0;
};

// Opens the break alert. In the program this shows the alert window modally and
// returns once it has closed; the window's close must call BreakController::alertClosed().
class AlertOpener {
public:
    virtual ~AlertOpener() = default;
    virtual void openAlert() = 0;
};

// The program's event log.
class EventLogSink {
public:
    virtual ~EventLogSink() = default;
    virtual void addLogLine(const QString &message) = 0;
};
