#pragma once

#include "engine/EngineState.h"
#include "engine/EventTeller.h"
#include "engine/HoldReasons.h"

#include <QObject>

class BreakControl;
class EngineEvents;
class EventLogSink;
class QuietTimes;
struct BreakSnapshot;

// Short breaks between the regular ones: every so many minutes of work a short break
// asks the user to look away, and ends once the user has been idle for its length.
// It follows the engine from outside, at each tick and each change the engine
// announces, with no timer of its own, and never moves the regular countdown.
//
// Work counts only while the engine counts down. A regular break (the alert, Reset
// Work Time, a new period after a pause or a wake) and an idle pause as long as the
// idle time start the count again; so does every short break that ends. A short break
// due right before a regular one waits for it instead; one due while the desktop asks
// not to be interrupted waits until that ends. An open short break closes without a
// record when the alert opens or the engine stops counting (held, paused, switched off).
class ShortBreakSchedule : public QObject {
    Q_OBJECT
public:
    // A short break this close before the regular one (beyond its own length) is left out.
    static constexpr qint64 RegularBreakMargin = 60;

    ShortBreakSchedule(BreakControl &engine, EventLogSink &log, QObject *parent = nullptr);

    // Minutes of work between short breaks; 0 (the default): none at all.
    void setEveryMinutes(qint64 minutes);
    // The idle seconds that end a short break.
    void setLengthSeconds(qint64 seconds);
    // Where the desktop's quiet signs come from; null: short breaks never wait. Not owned.
    void setQuietTimes(QuietTimes *quiet) { m_hold.setQuietTimes(quiet); }
    // Who hears of short breaks due and taken (the statistics); may be null. Not owned.
    void setEvents(EngineEvents *events) { m_teller.setEvents(events); }

    // The window's "Skip": the open short break ends, not taken.
    void skip();

    bool isShown() const { return m_shown; }
    // Work seconds counted towards the next short break.
    qint64 workSeconds() const { return m_work; }
    // While one shows: the idle seconds still needed.
    qint64 secondsLeft() const { return m_shown ? m_length - m_idle : 0; }
    // Due, but waiting while the user must not be interrupted.
    bool isWaiting() const { return m_waiting; }

signals:
    // A short break opened, or a tick went by while it shows: secondsLeft idle seconds to go.
    void showing(qint64 secondsLeft);
    // The short break shows no more, however it ended.
    void closed();

private:
    enum class End { Taken, Skipped, Quietly };

    void afterTick();
    void stateChanged(EngineState state);
    void countdownReset();
    void followIdle(const BreakSnapshot &breaks);
    bool regularBreakNear(const BreakSnapshot &breaks) const;
    void open();
    void end(End how);
    void startCountAgain();

    BreakControl &m_engine;
    EventTeller m_teller;
    HoldReasons m_hold;
    qint64 m_every = 0;  // seconds of work; 0: off
    qint64 m_length = 20; // idle seconds
    qint64 m_work = 0;
    qint64 m_idle = 0; // idle seconds since it opened
    bool m_shown = false;
    bool m_waiting = false;
};
