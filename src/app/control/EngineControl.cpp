/*
 * Answers control calls from the engine's current snapshot and tells the endpoint when the
 * announced status has changed. The engine's signals lead to engineChanged, directly for a
 * finished tick and through checkSoon for the others; it builds a fresh status and compares it
 * with m_announced. The next break is kept as a point in time in m_nextBreak, so ordinary ticks
 * leave it unchanged and clients are not woken. Commands go straight to the engine, some of them
 * refused while the alert is open.
 */
#include "app/control/EngineControl.h"

#include "engine/BreakControl.h"
#include "engine/PauseTimes.h"
#include "platform/Clock.h"

#include <QTimer>

#include <algorithm>

EngineControl::EngineControl(BreakControl &engine, const Clock &clock, std::function<void()> showWindow,
                             QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_clock(clock)
    , m_showWindow(std::move(showWindow))
{
    connect(&m_engine, &BreakControl::stateChanged, this, &EngineControl::checkSoon);
    connect(&m_engine, &BreakControl::pausedUntilChanged, this, &EngineControl::checkSoon);
    connect(&m_engine, &BreakControl::countdownReset, this, &EngineControl::checkSoon);
    // A tick is complete when it says so: checked at once. Counting down alone
    // changes nothing a client is told.
    connect(&m_engine, &BreakControl::ticked, this, &EngineControl::engineChanged);
    // The starting point for comparison: without it the first tick would be measured against an
    // empty status and announced as a change.
    m_announced = status();
}

void EngineControl::setEndpoint(ControlEndpoint *endpoint)
{
    // The pointer is not owned, so main passes null here before its endpoint is destroyed. Later
    // changes are still recorded in m_announced but sent nowhere.
    m_endpoint = endpoint;
}

QString EngineControl::stateName(int engineState)
{
    switch (EngineState(engineState)) {
    case EngineState::WaitingForFirstActivity:
    case EngineState::Counting:
    case EngineState::IdlePastLimit:
        return QStringLiteral("working");
    case EngineState::AlertShown:
        return QStringLiteral("alert");
    case EngineState::Held:
        return QStringLiteral("held");
    case EngineState::Disabled:
    case EngineState::TestPending:
    case EngineState::Paused:
        return QStringLiteral("paused");
    }
    // Reached by a number outside the enum, which the int parameter allows.
    return QStringLiteral("working");
}

ControlStatus EngineControl::status() const
{
    const BreakSnapshot c = m_engine.snapshot();
    const auto now = m_clock.now();
    ControlStatus s;
    s.state = stateName(int(c.state));
    s.enabled = c.enabled;
    s.countdownRunning = c.countdownRunning;
    s.workSecondsLeft = c.workCountdownSeconds;
    // Durations come from a hand-editable file: kept far from where sums overflow.
    constexpr qint64 Century = qint64(100) * 366 * 24 * 3600;
    // Clamped in minutes before multiplying, so the product stays within a century of seconds,
    // 3,162,240,000, and cannot overflow.
    s.workPeriodSeconds = std::clamp<qint64>(c.workPeriodMinutes, -Century / 60, Century / 60) * 60;
    s.idleSeconds = c.idleSeconds;
    if (const auto until = c.pausedUntil)
        s.pausedUntil = PauseTimes::fromTimePoint(*until);
    if (s.countdownRunning) {
        const auto due = now + std::chrono::seconds(std::clamp<qint64>(c.workCountdownSeconds, -Century, Century));
        // New deadlines are compared with the kept one, not with the last one worked out. If
        // 10:45:00 is kept, a late tick giving 10:45:01.2 changes nothing, while 10:45:02 is over
        // the 1.5 seconds and replaces it. Small delays that add up therefore move the deadline in
        // the end.
        if (!m_nextBreak || due - *m_nextBreak > DeadlineTolerance || *m_nextBreak - due > DeadlineTolerance)
            m_nextBreak = due;
        s.nextBreakAt = PauseTimes::fromTimePoint(*m_nextBreak);
    } else {
        // Forgotten while the countdown stands, so the next run starts from its own deadline and
        // not from one within tolerance of an old one.
        m_nextBreak.reset();
    }
    return s;
}

void EngineControl::checkSoon()
{
    if (m_checkPending)
        return;
    m_checkPending = true;
    // Runs once control is back in the event loop, when the engine's operation has finished.
    // Signals arriving before then share this one check, and having this object as context drops
    // the check if the object is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_checkPending = false;
        engineChanged();
    });
}

void EngineControl::engineChanged()
{
    const ControlStatus now = status();
    if (now.sameAnnounced(m_announced))
        return;
    // Stored before the endpoint is told, so a nested check compares with the new status and does
    // not announce it twice.
    m_announced = now;
    if (m_endpoint)
        m_endpoint->statusChanged();
}

bool EngineControl::alertOpen() const
{
    return m_engine.snapshot().state == EngineState::AlertShown;
}

ControlAnswer EngineControl::pause(int minutes)
{
    if (minutes < 0 || minutes > PauseTimes::MaxMinutes)
        return {ControlAnswer::BadArgument,
                QStringLiteral("Minutes must be from 1 to 1440, or 0 for until tomorrow.")};
    if (alertOpen())
        return {ControlAnswer::NotNow, QStringLiteral("The break alert is open; pause once it has closed.")};
    const QDateTime now = PauseTimes::fromTimePoint(m_clock.now());
    // The engine has the last word: even with valid minutes and no open alert it may turn the
    // pause down, and the client then hears NotNow.
    if (!m_engine.pauseUntil(PauseTimes::toTimePoint(PauseTimes::end(now, minutes))))
        return {ControlAnswer::NotNow, QStringLiteral("Tolvane cannot pause now.")};
    return ControlAnswer::done();
}

ControlAnswer EngineControl::resume()
{
    // Has no alert check, unlike pause and resetWorkTime, and reports done whatever state the
    // engine was in.
    m_engine.resume();
    return ControlAnswer::done();
}

ControlAnswer EngineControl::resetWorkTime()
{
    if (alertOpen())
        return {ControlAnswer::NotNow,
                QStringLiteral("The break alert is open; the work time starts again when it closes.")};
    m_engine.ResetWorkTime1Click();
    return ControlAnswer::done();
}

ControlAnswer EngineControl::showWindow()
{
    if (m_showWindow)
        m_showWindow();
    return ControlAnswer::done();
}

ControlAnswer EngineControl::testAlert()
{
    if (alertOpen())
        return {ControlAnswer::NotNow, QStringLiteral("The break alert is already open.")};
    m_engine.Testalert1Click();
    return ControlAnswer::done();
}
