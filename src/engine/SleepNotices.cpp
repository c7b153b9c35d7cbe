/*
 * Brings two signs of a wake together, a late tick and the system's power notice, and leaves it to
 * SleepWatch whether both mean the same one. Both end in tellWake(), which logs and tells only
 * news.
 */
#include "engine/SleepNotices.h"

#include "engine/EngineEvents.h"
#include "engine/EventTeller.h"
#include "platform/Clock.h"
#include "platform/PowerEvents.h"

#include <QString>

bool SleepNotices::wokeAtTick()
{
    const auto now = m_clock.now();
    const auto suspended = m_clock.timeSuspended();
    const auto wake = m_sleep.wakeAtTick(now, suspended);
    if (wake)
        tellWake(*wake);
    // Must follow wakeAtTick(), which measures against the tick before; recorded first, the gap
    // would be zero.
    m_sleep.tickRan(now, suspended);
    return wake.has_value();
}

bool SleepNotices::heard(int code)
{
    if (code == PowerEvents::Suspending) {
        m_events.log(QStringLiteral("Computer is getting sleep."));
        m_events.tell([](EngineEvents &e) { e.suspending(); });
        return false;
    }
    if (code != PowerEvents::Resumed)
        return false;
    tellWake(m_sleep.systemResumed());
    return true;
}

void SleepNotices::tellWake(const SleepWatch::Wake &wake)
{
    if (!wake.news)
        return;
    m_events.log(QStringLiteral("Computer woke from sleep."));
    m_events.tell([asleepSince = wake.asleepSince](EngineEvents &e) { e.wokeUp(asleepSince); });
}
