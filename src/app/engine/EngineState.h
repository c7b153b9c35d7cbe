#pragma once

#include <QString>

// Where the break engine stands, for the tray form, the tests and diagnostics.
enum class EngineState {
    WaitingForFirstActivity, // enabled, ticking, nobody has touched mouse or keyboard yet
    Counting,                // enabled, ticking
    AlertShown,              // the break alert is open; the tick is stopped
    Disabled,                // paused from the tray menu
    TestPending,             // paused, but a test alert made the tick run
};

QString engineStateName(EngineState state);
