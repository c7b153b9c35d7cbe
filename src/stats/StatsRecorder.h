#pragma once

#include "stats/DayStats.h"

#include <QTimeZone>

#include <chrono>
#include <optional>

class Clock;

// The recording rules. The engine's events arrive here one by one; each adds to the
// figures of the local day it happens on (a span of time, such as a sleep or a pause,
// is split at midnight). Everything stays in memory until taken for writing.
class StatsRecorder {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // Unsaved figures are written at least this often while there are any.
    static constexpr std::chrono::minutes WriteInterval{10};

    explicit StatsRecorder(const Clock &clock, QTimeZone zone = QTimeZone::systemTimeZone());

    // One second of the work countdown. userActive: the mouse or keyboard was used
    // since the tick before.
    void ticked(bool userActive);
    void breakTakenByIdling();
    void breakDue();
    void alertShown();
    void startWorkingChosen(); // the open alert is being ended with "Start Working"
    // putOff: "5 more minutes", which is neither taken nor skipped.
    void alertClosed(bool putOff = false);
    void paused();
    void resumed();
    void suspending();
    // The computer woke; asleepSince is when it went to sleep if the caller knows
    // (else the time of the last suspend notice is taken, if there was one).
    void wokeUp(std::optional<TimePoint> asleepSince);
    void postponed();
    void breakHeld();
    // Short breaks between the regular ones. Small figures: they go with the next
    // write rather than start one of their own.
    void shortBreakDue();
    void shortBreakTaken();

    // True after an event that should reach the file soon; time alone never sets it.
    bool eventPending() const { return m_eventPending; }
    // True when there is something to write and the last write is WriteInterval ago.
    bool intervalWriteDue() const;
    // A pause or an open alert, whose time take() counts up to now.
    bool spanRunning() const { return m_pausedSince.has_value() || m_alertShownAt.has_value(); }
    // Everything not yet written, running spans (a pause) counted up to now. The
    // recorder forgets it; give it back with restore() if the write fails.
    StatsBatch take();
    void restore(const StatsBatch &batch);
    // What take() would return, without taking it.
    StatsBatch pending() const;
    QDate today() const;

private:
    QDate dayOf(qint64 secs) const;
    qint64 nowSecs() const;
    DayStats &dayEntry(qint64 secs);
    void addSpan(StatsBatch &batch, qint64 from, qint64 to, qint64 DayStats::*field) const;
    void settlePause(qint64 until);
    void settleAlert(qint64 until);
    void endStretch();

    const Clock &m_clock;
    QTimeZone m_zone;
    StatsBatch m_pending;
    bool m_eventPending = false;
    qint64 m_lastWriteAt = 0;
    qint64 m_lastActiveMinute = -1;
    qint64 m_stretchTicks = 0; // seconds counted since the last break
    qint64 m_stretchWork = 0;  // of them, up to the last one with activity
    std::optional<qint64> m_pausedSince;
    std::optional<qint64> m_suspendingAt;
    std::optional<qint64> m_alertShownAt;
    qint64 m_alertSettledUntil = 0; // the open alert's time is in the figures up to here
    bool m_alertStartWorking = false;
    // A break fell due and was neither taken nor skipped yet.
    bool m_dueOpen = false;
    // The stretch the last alert's close ended, until the next event: "5 more
    // minutes" closes the alert first and then tells the put-off, which is no break.
    std::optional<std::pair<qint64, qint64>> m_stretchAtClose;
    // The activity sources take a wake for input: the tick that follows it is not
    // counted as an active minute.
    bool m_justWoke = false;
};
