#include "engine/BreakTransitions.h"

#include "engine/BreakEngine.h"
#include "engine/BreakStateReads.h"

namespace BreakStates {

BreakState settled(const BreakState &state, const BreakEngine &engine)
{
    return followsCounters(state) ? onState(engine, testDue(state)) : state;
}

BreakState afterCountersMoved(const BreakState &state, const BreakEngine &engine)
{
    if (std::holds_alternative<Held>(state) && !engine.counters().Held)
        return onState(engine);
    return settled(state, engine);
}

AlertOpen alertOpened(const BreakState &state)
{
    AlertOpen open;
    open.enabled = isEnabled(state);
    open.test = testDue(state);
    open.pausedUntil = pausedUntil(state);
    return open;
}

BreakState afterAlert(const AlertOpen &was, const BreakEngine &engine)
{
    if (was.enabled)
        return onState(engine);
    if (was.pausedUntil)
        return PausedUntil{*was.pausedUntil};
    return Disabled{};
}

BreakState testAsked(const BreakState &state, const BreakEngine &engine)
{
    if (isOn(state))
        return onState(engine, true);
    return TestPending{pausedUntil(state)};
}

BreakState enableToggled(const BreakState &state, const BreakEngine &engine)
{
    if (const auto *open = std::get_if<AlertOpen>(&state)) {
        // The open alert restarts the tick when it closes, if it is still on by then.
        AlertOpen toggled = *open;
        toggled.enabled = !toggled.enabled;
        if (toggled.enabled)
            toggled.pausedUntil.reset();
        return toggled;
    }
    if (isOn(state))
        return Disabled{};
    return onState(engine, testDue(state));
}

BreakState pauseLifted(const BreakState &state)
{
    if (const auto *open = std::get_if<AlertOpen>(&state)) {
        AlertOpen lifted = *open;
        lifted.pausedUntil.reset();
        return lifted;
    }
    if (std::holds_alternative<TestPending>(state))
        return TestPending{};
    return Disabled{};
}

BreakState pauseOver(const BreakState &lifted, const BreakEngine &engine)
{
    if (const auto *open = std::get_if<AlertOpen>(&lifted)) {
        AlertOpen on = *open;
        on.enabled = true;
        return on;
    }
    return onState(engine);
}

} // namespace BreakStates
