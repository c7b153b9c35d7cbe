#pragma once

#include "engine/SleepWatch.h"

class Ticker;

// The engine's once-a-second beat (Timer1, and the idle watch under an open alert):
// the injected ticker, with the sleep watch told whenever it stops or starts afresh,
// so a stopped beat never looks like a jump of the clock.
class EngineBeat {
public:
    EngineBeat(Ticker &ticker, const Clock &clock) : m_ticker(ticker), m_sleep(clock) {}

    // A running beat keeps its rhythm.
    void start();
    void stop();
    bool isRunning() const;
    SleepWatch &sleep() { return m_sleep; }

private:
    Ticker &m_ticker;
    SleepWatch m_sleep;
};
