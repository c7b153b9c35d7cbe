#pragma once

#include <QString>

// Where the break engine stands, for the tray form, the tests and diagnostics.
enum class EngineState {
    WaitingForFirstActivity, // enabled, ticking, nobody has touched mouse or keyboard yet
    Counting,                // enabled, ticking
    AlertShown,              // the break alert is open; the tick is stopped
    Disabled,                // switched off with Enable
    TestPending,             // off or paused, but a test alert made the tick run
    Paused,                  // off until a set time, then on again with a full period
    Held,                    // a break fell due while the user must not be interrupted; the alert waits
};

QString engineStateName(EngineState state);
