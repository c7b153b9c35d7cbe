#pragma once

#include "platform/Clock.h"

class FakeClock final : public Clock {
public:
    std::chrono::system_clock::time_point now() const override { return m_now; }
    std::optional<std::chrono::milliseconds> timeSuspended() const override
    {
        if (!m_suspendReadable)
            return std::nullopt;
        return m_suspended;
    }
    // Time passes while the process runs or is held up (a stall).
    void advance(std::chrono::milliseconds by) { m_now += by; }
    // Time passes while the machine sleeps.
    void suspend(std::chrono::seconds by)
    {
        m_now += by;
        m_suspended += by;
    }
    void setSuspendReadable(bool readable) { m_suspendReadable = readable; }

private:
    std::chrono::system_clock::time_point m_now{std::chrono::sys_days{std::chrono::year{2026} / 1 / 1}};
    std::chrono::milliseconds m_suspended{0};
    bool m_suspendReadable = true;
};
