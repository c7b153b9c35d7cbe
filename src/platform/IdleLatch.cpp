#include "platform/IdleLatch.h"

void IdleLatch::started(Clock::time_point now)
{
    m_startedAt = now;
    m_idle = false;
    m_latched = false;
    m_stateKnown = false;
}

void IdleLatch::idled()
{
    m_idle = true;
    m_stateKnown = true;
}

void IdleLatch::resumed()
{
    m_idle = false;
    m_latched = true;
    m_stateKnown = true;
}

bool IdleLatch::take(Clock::time_point now)
{
    // A user working without a pause gets no notifications at all: not being idle
    // is activity, once the desktop has had time to say otherwise.
    const bool settled = m_stateKnown || now - m_startedAt >= m_timeout + m_timeout / 2;
    const bool active = m_latched || (!m_idle && settled);
    m_latched = false;
    return active;
}
