#include "engine/HoldReasons.h"

#include "engine/BreakEngine.h"
#include "engine/QuietTimes.h"

void HoldReasons::setQuietTimes(QuietTimes *quiet)
{
    if (m_quiet)
        disconnect(m_quiet, nullptr, this, nullptr);
    m_quiet = quiet;
    if (m_quiet)
        connect(m_quiet, &QuietTimes::changed, this, &HoldReasons::quietChanged, Qt::QueuedConnection);
}

HoldReason HoldReasons::ask() const
{
    if (!m_quiet)
        return {};
    try {
        return m_quiet->reason();
    } catch (...) {
        return {}; // a source that fails never keeps a break back
    }
}

void HoldReasons::set(const HoldReason &reason)
{
    if (reason == m_current)
        return;
    m_current = reason;
    emit changed();
}

bool HoldReasons::releaseIfQuietOver(BreakEngine &engine)
{
    if (const HoldReason reason = ask(); reason.isHold()) {
        set(reason);
        return false;
    }
    engine.release();
    set({});
    return true;
}

bool HoldReasons::forgetIfTaken(const EngineCounters &counters)
{
    if (!m_current.isHold() || counters.Held)
        return false;
    set({});
    return true;
}
