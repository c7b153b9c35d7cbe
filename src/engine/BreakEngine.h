#pragma once

#include <QPoint>
#include <QtGlobal>

#include <optional>

// The engine's counters. Durations are minutes, counts are seconds. The durations
// come from the owner (the user's settings) before the first tick.
struct EngineCounters {
    qint64 WorkPeriodMinutes = 0;
    qint64 IdleLimitMinutes = 0;
    qint64 WorkCountdown = 0;
    qint64 IdleSeconds = 0;
    bool AwaitingFirstActivity = true;
    qint64 LastCursorX = 0;
    qint64 LastCursorY = 0;
    // The countdown reached zero while the user must not be interrupted: it waits at
    // zero until the alert can show, or an idle break makes it start anew.
    bool Held = false;
};

// The rules of the work/idle countdown, without timers or windows.
class BreakEngine {
public:
    const EngineCounters &counters() const { return m_counters; }

    void setWorkPeriodMinutes(qint64 minutes) { m_counters.WorkPeriodMinutes = minutes; }
    void setIdleLimitMinutes(qint64 minutes) { m_counters.IdleLimitMinutes = minutes; }
    void setWorkCountdown(qint64 seconds)
    {
        m_counters.WorkCountdown = seconds;
        m_counters.Held = false;
    }
    // The break that has just fallen due waits; release() lets it show.
    void hold() { m_counters.Held = true; }
    void release() { m_counters.Held = false; }
    // The user has been away for the idle time: that counts as a break taken.
    bool idleLimitReached() const;
    // Start-up: the full period, shown as it is until the first tick.
    void startFullPeriod();
    // An unreadable cursor counts as (0, 0).
    void storeCursor(std::optional<QPoint> cursor);

    // Full period plus the one second the next tick takes off, so that tick shows it whole.
    void ResetWorkPeriod();
    void setDurations(qint64 workMinutes, qint64 idleMinutes);
    // A key is down: the user is here.
    void keyActivity();

    // One tick's counting: cursor idle check, idle rule, cursor store, countdown.
    // True when the countdown has just reached exactly zero (a break is due). While
    // held the countdown stays at zero and this is false.
    bool tick(std::optional<QPoint> cursor);
    // The same tick where only "was the user active since the last tick?" is known:
    // active counts as a moved cursor, inactive as one that stayed put.
    bool tickActivity(bool userActive);
    // Only the idle count of a tick, for the time the countdown stands still.
    void countIdle(std::optional<QPoint> cursor);
    void countIdleActivity(bool userActive);

private:
    EngineCounters m_counters;
};
