#include "engine/PauseTimer.h"

#include "platform/Clock.h"

#include <algorithm>
#include <limits>

PauseTimer::PauseTimer(const Clock &clock, QObject *parent) : QObject(parent), m_clock(clock)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PauseTimer::fired);
}

void PauseTimer::arm(std::chrono::system_clock::time_point until)
{
    using namespace std::chrono;
    const auto left = duration_cast<milliseconds>(until - m_clock.now()).count();
    m_timer.start(int(std::clamp<qint64>(left, 0, std::numeric_limits<int>::max())));
}

bool PauseTimer::isOver(std::chrono::system_clock::time_point until)
{
    if (m_clock.now() >= until)
        return true;
    arm(until);
    return false;
}

bool PauseTimer::follow(std::optional<std::chrono::system_clock::time_point> before,
                        std::optional<std::chrono::system_clock::time_point> now)
{
    if (now == before)
        return false;
    if (now)
        arm(*now);
    else
        stop();
    return true;
}
