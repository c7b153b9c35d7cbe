#include "engine/EventTeller.h"

#include "engine/BreakEngine.h"
#include "engine/EngineEvents.h"
#include "engine/EventLogSink.h"

void EventTeller::log(const QString &message)
{
    try {
        m_log.addLogLine(message);
    } catch (...) {
        // A log that cannot be written must not stop the engine.
    }
}

void EventTeller::tell(const std::function<void(EngineEvents &)> &event)
{
    if (!m_events)
        return;
    try {
        event(*m_events);
    } catch (...) {
        // A record that cannot be kept must not stop the engine.
    }
}

void EventTeller::tellTick(const EngineCounters &c, qint64 idleBefore)
{
    if (!m_events)
        return;
    // A key pressed since the last tick leaves the idle count at zero before it.
    const bool active = !c.AwaitingFirstActivity && (c.IdleSeconds == 0 || idleBefore == 0);
    tell([active](EngineEvents &e) { e.ticked(active); });
    const bool idleReached = !c.AwaitingFirstActivity && c.IdleLimitMinutes > 0 && c.IdleSeconds % 60 == 0
                             && c.IdleSeconds / 60 == c.IdleLimitMinutes;
    if (idleReached)
        tell([](EngineEvents &e) { e.breakTakenByIdling(); });
}

void EventTeller::tellAlertIdle(const EngineCounters &c)
{
    if (c.IdleLimitMinutes > 0 && c.IdleSeconds == c.IdleLimitMinutes * 60)
        tell([](EngineEvents &e) { e.breakTakenByIdling(); });
}

void EventTeller::tellAlertClosed(bool putOff)
{
    tell([putOff](EngineEvents &e) { e.alertClosed(putOff); });
    if (putOff)
        tell([](EngineEvents &e) { e.postponed(); });
}

void EventTeller::tellEnabled(bool enabled)
{
    // Enable off and a timed pause alike are paused time for the record.
    if (enabled == m_toldEnabled)
        return;
    m_toldEnabled = enabled;
    tell([enabled](EngineEvents &e) { enabled ? e.resumed() : e.paused(); });
}
