/*
 * Forwards each timeout of a repeating QTimer as a tick.
 */
#include "engine/Ticker.h"

TimerTicker::TimerTicker(std::chrono::milliseconds interval, QObject *parent) : Ticker(parent)
{
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &Ticker::tick);
}
