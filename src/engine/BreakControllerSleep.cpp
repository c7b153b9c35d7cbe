#include "engine/BreakController.h"

#include "platform/PowerEvents.h"

// Sleep and wake: the system's notices, and a tick that comes far too late.

void BreakController::WMPowerBroadcast(int code)
{
    if (code == PowerEvents::Suspending) {
        m_events.log(QStringLiteral("Computer is getting sleep."));
        m_events.tell([](EngineEvents &e) { e.suspending(); });
    } else if (code == PowerEvents::Resumed) {
        wokeUp(m_beat.sleep().systemResumed());
        // The pause timer does not count the time asleep: the pause may be over.
        if (pausedUntil())
            PauseTimerTimer();
    }
}

void BreakController::wokeUp(const SleepWatch::Wake &wake)
{
    if (wake.news) {
        m_events.log(QStringLiteral("Computer woke from sleep."));
        m_events.tell([asleepSince = wake.asleepSince](EngineEvents &e) { e.wokeUp(asleepSince); });
    }
    ResetWorkPeriod();
}
