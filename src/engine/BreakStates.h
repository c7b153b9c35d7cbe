#pragma once

#include "engine/EngineState.h"

#include <chrono>
#include <optional>
#include <variant>

// Where the break engine stands, one type per state. The engine moves between them
// only through its named transitions; what each state needs to go on is kept in it.
namespace BreakStates {

using TimePoint = std::chrono::system_clock::time_point;

// Enabled and ticking, nobody has touched mouse or keyboard yet: every tick starts the period anew.
struct WaitingForFirstActivity {};
// Enabled and ticking; the countdown runs.
struct Counting {
    // A test alert was asked for: it shows at zero even in quiet times.
    bool testDue = false;
};
// Enabled and ticking, the user away for the idle time: every tick starts the period anew.
struct IdlePastLimit {};
// The alert is open; ticks count only the idle time. Closing it goes back to `enabled`
// (and to the pause, if one ran under it).
struct AlertOpen {
    bool enabled = true;
    bool test = false; // a test alert, which is not for the record
    std::optional<TimePoint> pausedUntil;
};
// The countdown reached zero while the user must not be interrupted: the alert waits.
struct Held {};
// Off until `until`, then on again with a full work period.
struct PausedUntil {
    TimePoint until;
};
// Switched off with Enable.
struct Disabled {};
// Off or paused, but a test alert made the tick run.
struct TestPending {
    std::optional<TimePoint> pausedUntil;
};

} // namespace BreakStates

// In the order of EngineState, so that the state's name is read off the alternative.
using BreakState = std::variant<BreakStates::WaitingForFirstActivity, BreakStates::Counting,
                                BreakStates::IdlePastLimit, BreakStates::AlertOpen, BreakStates::Held,
                                BreakStates::PausedUntil, BreakStates::Disabled, BreakStates::TestPending>;

inline EngineState engineState(const BreakState &state)
{
    return EngineState(state.index());
}

static_assert(std::variant_size_v<BreakState> == EngineStateCount);
