#pragma once

#include <QString>

// Where the break engine stands, for the tray form, the tests and diagnostics. The
// order is that of the state types in BreakStates.h.
enum class EngineState {
    WaitingForFirstActivity, // enabled, ticking, nobody has touched mouse or keyboard yet
    Counting,                // enabled, ticking, the countdown runs
    IdlePastLimit,           // enabled, ticking, the user away for the idle time: the period starts anew each tick
    AlertShown,              // the break alert is open; the tick counts only the idle time
    Held,                    // a break fell due while the user must not be interrupted; the alert waits
    Paused,                  // off until a set time, then on again with a full period
    Disabled,                // switched off with Enable
    TestPending,             // off or paused, but a test alert made the tick run
};
inline constexpr int EngineStateCount = 8;

QString engineStateName(EngineState state);
