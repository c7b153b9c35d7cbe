#include "engine/ShortBreakSchedule.h"

#include "engine/BreakControl.h"
#include "engine/EngineEvents.h"

#include <algorithm>
#include <limits>

ShortBreakSchedule::ShortBreakSchedule(BreakControl &engine, EventLogSink &log, QObject *parent)
    : QObject(parent), m_engine(engine), m_teller(log)
{
    connect(&engine, &BreakControl::ticked, this, &ShortBreakSchedule::afterTick);
    connect(&engine, &BreakControl::stateChanged, this, &ShortBreakSchedule::stateChanged);
    connect(&engine, &BreakControl::countdownReset, this, &ShortBreakSchedule::countdownReset);
}

void ShortBreakSchedule::setEveryMinutes(qint64 minutes)
{
    // A hand-edited file must not overflow into a short break every few seconds.
    const qint64 every = std::clamp<qint64>(minutes, 0, std::numeric_limits<qint64>::max() / 60) * 60;
    if (every == m_every)
        return;
    m_every = every;
    if (m_every == 0 && m_shown)
        end(End::Quietly);
    else
        startCountAgain();
}

void ShortBreakSchedule::setLengthSeconds(qint64 seconds)
{
    m_length = std::max<qint64>(seconds, 1);
}

void ShortBreakSchedule::skip()
{
    if (m_shown)
        end(End::Skipped);
}

void ShortBreakSchedule::afterTick()
{
    if (m_every == 0)
        return;
    const BreakSnapshot breaks = m_engine.snapshot();
    if (breaks.state == EngineState::IdlePastLimit) {
        // Away for the idle time: more than a short break was taken.
        if (m_shown)
            end(End::Taken);
        else
            startCountAgain();
        return;
    }
    if (breaks.state != EngineState::Counting) {
        m_waiting = false;
        return;
    }
    if (m_shown) {
        followIdle(breaks);
        return;
    }
    m_work = std::min(m_work + 1, m_every);
    if (m_work < m_every)
        return;
    // Due. Right before a regular break it waits for that one, which starts the count again.
    m_waiting = false;
    if (regularBreakNear(breaks))
        return;
    // Opened for someone who is there: one away comes back to it, or is away long enough
    // for the idle time to start the count again.
    if (breaks.idleSeconds > 1)
        return;
    if (m_hold.ask().isHold()) {
        m_waiting = true; // asked again at each tick, as a held regular break is
        return;
    }
    open();
}

bool ShortBreakSchedule::regularBreakNear(const BreakSnapshot &breaks) const
{
    return breaks.headsUpSecondsLeft > 0 || breaks.workCountdownSeconds <= m_length + RegularBreakMargin;
}

void ShortBreakSchedule::followIdle(const BreakSnapshot &breaks)
{
    // Counted from the opening: the time before it, however idle, was not spent looking away.
    m_idle = std::min(breaks.idleSeconds, m_idle + 1);
    if (m_idle >= m_length)
        end(End::Taken);
    else
        emit showing(m_length - m_idle);
}

void ShortBreakSchedule::stateChanged(EngineState state)
{
    if (m_every == 0 || state == EngineState::Counting)
        return;
    if (m_shown)
        end(state == EngineState::IdlePastLimit ? End::Taken : End::Quietly);
    else if (state == EngineState::AlertShown)
        startCountAgain();
}

void ShortBreakSchedule::countdownReset()
{
    if (m_every == 0)
        return;
    // A full period again is a regular break; a countdown put off or sent to zero is not.
    const BreakSnapshot breaks = m_engine.snapshot();
    if (breaks.workCountdownSeconds < breaks.workPeriodMinutes * 60)
        return;
    if (m_shown)
        end(End::Quietly);
    else
        startCountAgain();
}

void ShortBreakSchedule::open()
{
    m_shown = true;
    m_idle = 0;
    m_teller.tell([](EngineEvents &e) { e.shortBreakDue(); });
    emit showing(m_length);
}

void ShortBreakSchedule::end(End how)
{
    m_shown = false;
    startCountAgain();
    if (how == End::Taken) {
        m_teller.log(QStringLiteral("Short break."));
        m_teller.tell([](EngineEvents &e) { e.shortBreakTaken(); });
    } else if (how == End::Skipped) {
        m_teller.log(QStringLiteral("Short break skipped."));
    }
    emit closed();
}

void ShortBreakSchedule::startCountAgain()
{
    m_work = 0;
    m_idle = 0;
    m_waiting = false;
}
