#include "engine/BreakStateReads.h"

#include "engine/BreakEngine.h"

namespace BreakStates {

bool followsCounters(const BreakState &state)
{
    return std::holds_alternative<WaitingForFirstActivity>(state) || std::holds_alternative<Counting>(state)
           || std::holds_alternative<IdlePastLimit>(state);
}

bool isOn(const BreakState &state)
{
    return followsCounters(state) || std::holds_alternative<Held>(state);
}

bool isEnabled(const BreakState &state)
{
    if (const auto *open = std::get_if<AlertOpen>(&state))
        return open->enabled;
    return isOn(state);
}

bool testDue(const BreakState &state)
{
    if (const auto *counting = std::get_if<Counting>(&state))
        return counting->testDue;
    return std::holds_alternative<TestPending>(state);
}

std::optional<TimePoint> pausedUntil(const BreakState &state)
{
    if (const auto *paused = std::get_if<PausedUntil>(&state))
        return paused->until;
    if (const auto *open = std::get_if<AlertOpen>(&state))
        return open->pausedUntil;
    if (const auto *test = std::get_if<TestPending>(&state))
        return test->pausedUntil;
    return std::nullopt;
}

BreakState onState(const BreakEngine &engine, bool testDue)
{
    const EngineCounters &c = engine.counters();
    if (c.Held)
        return Held{};
    if (c.AwaitingFirstActivity)
        return WaitingForFirstActivity{};
    if (engine.idleLimitReached())
        return IdlePastLimit{};
    return Counting{testDue};
}

bool countdownRunning(const BreakState &state, const BreakEngine &engine)
{
    if (std::holds_alternative<Counting>(state))
        return true;
    if (!std::holds_alternative<TestPending>(state))
        return false;
    const EngineCounters &c = engine.counters();
    return !c.AwaitingFirstActivity && !c.Held && !engine.idleLimitReached();
}

BreakSnapshot snapshotOf(const BreakState &state, const BreakEngine &engine, const HoldReason &hold)
{
    const EngineCounters &c = engine.counters();
    BreakSnapshot s;
    s.state = engineState(state);
    s.enabled = isEnabled(state);
    s.workCountdownSeconds = c.WorkCountdown;
    s.idleSeconds = c.IdleSeconds;
    s.workPeriodMinutes = c.WorkPeriodMinutes;
    s.idleLimitMinutes = c.IdleLimitMinutes;
    s.countdownRunning = countdownRunning(state, engine);
    s.hold = hold;
    s.pausedUntil = pausedUntil(state);
    return s;
}

} // namespace BreakStates
