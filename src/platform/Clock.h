#pragma once

#include <chrono>
#include <optional>

// Wall-clock time, injected so that tests can move it, and how long the machine has
// spent suspended since it booted, which tells a sleep from a stalled process.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now() const = 0;
    // Grows only while the machine sleeps; empty where the system cannot say.
    virtual std::optional<std::chrono::milliseconds> timeSuspended() const = 0;
};

class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
    std::optional<std::chrono::milliseconds> timeSuspended() const override;
};
