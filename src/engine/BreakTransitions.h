#pragma once

#include "engine/BreakStates.h"

class BreakEngine;

// The named transitions that depend on nothing but the state and the counters. What
// comes with them (the beat, the pause timer, the signals) is the controller's.
namespace BreakStates {

// The counters moved under a ticking, enabled engine: waiting, counting and idle past
// the limit follow them; every other state stays.
BreakState settled(const BreakState &state, const BreakEngine &engine);
// The countdown was set anew: a held break is over, the on-states follow the counters.
BreakState afterCountersMoved(const BreakState &state, const BreakEngine &engine);
// The alert opens over `state`, remembering where Enable and the pause had put it.
AlertOpen alertOpened(const BreakState &state);
// The alert closed: back to where Enable and the pause had put the engine.
BreakState afterAlert(const AlertOpen &was, const BreakEngine &engine);
// A test alert was asked for: on, it counts towards it; off or paused, it waits for it.
BreakState testAsked(const BreakState &state, const BreakEngine &engine);
// Enable: on goes off, off or paused goes on (a pause ends at once). Under an open
// alert only where it closes to changes.
BreakState enableToggled(const BreakState &state, const BreakEngine &engine);
// A pause ran out. First the pause goes while the engine still reads as off, so
// those told of it see it over before the engine is on again...
BreakState pauseLifted(const BreakState &state);
// ...then it is on (under an open alert: on once the alert closes).
BreakState pauseOver(const BreakState &lifted, const BreakEngine &engine);

} // namespace BreakStates
