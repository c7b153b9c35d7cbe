#include "engine/BreakController.h"

#include "platform/Clock.h"
#include "platform/PowerEvents.h"

// Sleep and wake: the system's notices, and a tick that comes far too late.

void BreakController::WMPowerBroadcast(int code)
{
    if (code == PowerEvents::Suspending) {
        addLogLine(QStringLiteral("Computer is getting sleep."));
        tell([](EngineEvents &e) { e.suspending(); });
    } else if (code == PowerEvents::Resumed) {
        wokeUp(false);
        // The pause timer does not count the time asleep: the pause may be over.
        if (pausedUntil())
            PauseTimerTimer();
    }
}

bool BreakController::sleptSinceLastTick(std::optional<std::chrono::milliseconds> suspendedNow) const
{
    // Where the system cannot say, a late tick is taken for a sleep as before.
    if (!suspendedNow || !m_suspendedAtLastTick)
        return true;
    return *suspendedNow - *m_suspendedAtLastTick >= MinimumSuspend;
}

void BreakController::wokeUp(bool seenByClock)
{
    const auto now = m_clock.now();
    bool repeated = false;
    const auto asleepSince = seenByClock ? m_lastTickAt : std::nullopt;
    if (seenByClock) {
        m_clockWakeAt = now;
    } else {
        // The first tick after a wake may beat the system's notice of it.
        repeated = m_clockWakeAt && now - *m_clockWakeAt <= ClockJumpThreshold;
        m_clockWakeAt.reset();
        // The time up to the next tick belongs to this same sleep.
        m_lastTickAt.reset();
    }
    if (!repeated) {
        addLogLine(QStringLiteral("Computer woke from sleep."));
        tell([asleepSince](EngineEvents &e) { e.wokeUp(asleepSince); });
    }
    ResetWorkPeriod();
}
