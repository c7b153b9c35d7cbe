#pragma once

#include <chrono>
#include <optional>

class Clock;

// Tells a sleep of the machine from the tick's rhythm and the system's notices: a
// tick far too late, with time spent suspended in between, is a wake; the system's
// own resume notice that follows such a tick is the same wake, not a second one.
class SleepWatch {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // A tick that comes this much later than the one before means the machine was
    // asleep (or stopped) in between. Far above any scheduling delay of a 1 s timer,
    // far below the shortest idle limit (one minute), so no real break is lost.
    static constexpr std::chrono::seconds ClockJumpThreshold{30};
    // Where the clock tells, a late tick is a wake only when the machine spent at
    // least this long suspended since the tick before; otherwise the process was
    // only held up (a hung display server, a stopped process) and nothing slept.
    static constexpr std::chrono::seconds MinimumSuspend{1};

    struct Wake {
        bool news = true; // not yet logged and told
        std::optional<TimePoint> asleepSince;
    };

    explicit SleepWatch(const Clock &clock) : m_clock(clock) {}

    // A tick runs at `now`: a wake when it comes far too late after a sleep.
    std::optional<Wake> wakeAtTick(TimePoint now, std::optional<std::chrono::milliseconds> suspendedNow);
    // After the tick's check: the next tick is measured from this one.
    void tickRan(TimePoint now, std::optional<std::chrono::milliseconds> suspendedNow);
    // The tick stopped: a pause or an open alert never looks like a jump of the clock.
    void tickStopped() { m_lastTickAt.reset(); }
    // The system says it woke.
    Wake systemResumed();

private:
    bool sleptSinceLastTick(std::optional<std::chrono::milliseconds> suspendedNow) const;

    const Clock &m_clock;
    // When the previous tick ran; empty while the tick is stopped.
    std::optional<TimePoint> m_lastTickAt;
    // The clock's time spent suspended at that tick.
    std::optional<std::chrono::milliseconds> m_suspendedAtLastTick;
    // When a clock jump was taken for a wake, so the system's own resume notice that
    // follows it does not log the same wake twice.
    std::optional<TimePoint> m_clockWakeAt;
};
