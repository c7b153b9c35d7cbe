#include "engine/SleepWatch.h"

#include "platform/Clock.h"

std::optional<SleepWatch::Wake> SleepWatch::wakeAtTick(TimePoint now,
                                                       std::optional<std::chrono::milliseconds> suspendedNow)
{
    if (!m_lastTickAt || now - *m_lastTickAt <= ClockJumpThreshold || !sleptSinceLastTick(suspendedNow))
        return std::nullopt;
    m_clockWakeAt = m_clock.now();
    return Wake{true, m_lastTickAt};
}

void SleepWatch::tickRan(TimePoint now, std::optional<std::chrono::milliseconds> suspendedNow)
{
    m_lastTickAt = now;
    m_suspendedAtLastTick = suspendedNow;
}

SleepWatch::Wake SleepWatch::systemResumed()
{
    const auto now = m_clock.now();
    // The first tick after a wake may beat the system's notice of it.
    const bool repeated = m_clockWakeAt && now - *m_clockWakeAt <= ClockJumpThreshold;
    m_clockWakeAt.reset();
    // The time up to the next tick belongs to this same sleep.
    m_lastTickAt.reset();
    return Wake{!repeated, std::nullopt};
}

bool SleepWatch::sleptSinceLastTick(std::optional<std::chrono::milliseconds> suspendedNow) const
{
    // Where the system cannot say, a late tick is taken for a sleep as before.
    if (!suspendedNow || !m_suspendedAtLastTick)
        return true;
    return *suspendedNow - *m_suspendedAtLastTick >= MinimumSuspend;
}
