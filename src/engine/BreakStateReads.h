#pragma once

#include "engine/BreakSnapshot.h"
#include "engine/BreakStates.h"

class BreakEngine;

// What a state says on its own, and the on-state the counters put the engine in.
namespace BreakStates {

// Enabled and ticking: waiting, counting, idle past the limit, or held.
bool isOn(const BreakState &state);
// The Enable check mark: on while the breaks count, and under an alert as it will be after it.
bool isEnabled(const BreakState &state);
// Waiting, counting and idle past the limit: the states the counters move between.
bool followsCounters(const BreakState &state);
bool testDue(const BreakState &state);
std::optional<TimePoint> pausedUntil(const BreakState &state);
// Ticking and on: where the counters put it (first activity awaited, idle past the
// limit, held, or counting).
BreakState onState(const BreakEngine &engine, bool testDue = false);
// The countdown goes down with each tick: the tick runs and the user is neither
// awaited nor idle past the limit (then every tick starts the period anew).
bool countdownRunning(const BreakState &state, const BreakEngine &engine);

// Where breaks stand, as those who show it read it.
BreakSnapshot snapshotOf(const BreakState &state, const BreakEngine &engine, const HoldReason &hold);

} // namespace BreakStates
