#pragma once

#include <chrono>

// Turns a desktop's "idle" and "resumed" notifications (sent after a short idle
// timeout) into the answer to "was the user active since the last question?".
// Comparing an idle time with the tick length is fragile (a compositor may report
// 991 ms for one idle second); remembering the events is not.
class IdleLatch {
public:
    using Clock = std::chrono::steady_clock;

    explicit IdleLatch(std::chrono::milliseconds idleTimeout) : m_timeout(idleTimeout) {}

    // The watch was just set up. Until the first notification or one timeout (plus
    // some slack for delivery) has passed, a user who is not reported idle may just
    // not have been reported yet, so that is not taken for activity.
    void started(Clock::time_point now);
    void idled();
    void resumed();

    bool take(Clock::time_point now);

private:
    std::chrono::milliseconds m_timeout{1000};
    Clock::time_point m_startedAt{};
    bool m_idle = false;
    bool m_latched = false;
    bool m_stateKnown = false;
};
