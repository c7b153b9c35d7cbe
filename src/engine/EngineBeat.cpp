#include "engine/EngineBeat.h"

#include "engine/Ticker.h"

void EngineBeat::start()
{
    if (m_ticker.isRunning())
        return; // keep the running tick's rhythm
    m_sleep.tickStopped();
    m_ticker.start();
}

void EngineBeat::stop()
{
    m_ticker.stop();
    m_sleep.tickStopped();
}

bool EngineBeat::isRunning() const
{
    return m_ticker.isRunning();
}
