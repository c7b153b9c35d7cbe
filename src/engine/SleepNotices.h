#pragma once

#include "engine/SleepWatch.h"

class Clock;
class EventTeller;

// Sleep and wake as the engine hears of them: a tick that comes far too late, and the
// system's power notices. Each wake is logged and told once.
class SleepNotices {
public:
    SleepNotices(SleepWatch &sleep, const Clock &clock, EventTeller &events)
        : m_sleep(sleep), m_clock(clock), m_events(events)
    {
    }

    // A tick runs: true when the machine woke since the tick before. The next tick is
    // measured from this one.
    bool wokeAtTick();
    // A power notice (PowerEvents' codes): true when the system says it woke.
    bool heard(int code);

private:
    void tellWake(const SleepWatch::Wake &wake);

    SleepWatch &m_sleep;
    const Clock &m_clock;
    EventTeller &m_events;
};
