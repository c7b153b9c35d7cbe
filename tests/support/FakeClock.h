#pragma once

#include "platform/Clock.h"

class FakeClock final : public Clock {
public:
    std::chrono::system_clock::time_point now() const override { return m_now; }
    void advance(std::chrono::seconds by) { m_now += by; }

private:
    std::chrono::system_clock::time_point m_now{std::chrono::sys_days{std::chrono::year{2026} / 1 / 1}};
};
