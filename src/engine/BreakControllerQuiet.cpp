#include "engine/BreakController.h"

#include "platform/Clock.h"

// Quiet times: the timed pause, the hold while the user must not be interrupted,
// and "5 more minutes" on the alert.

using namespace BreakStates;

void BreakController::resume()
{
    if (!isEnabled())
        Enable1Click();
}

bool BreakController::pauseUntil(std::chrono::system_clock::time_point until)
{
    if (isAlertOpen() || until <= m_clock.now())
        return false;
    const auto before = pausedUntil();
    stopTimer1();
    enter(PausedUntil{until});
    pauseChanged(before);
    showEnabledLook();
    publishState();
    return true;
}

void BreakController::PauseTimerTimer()
{
    const auto until = pausedUntil();
    if (!until)
        return;
    if (m_clock.now() < *until) {
        m_pauseTimer.arm(*until); // early: the wall clock was set back, or a wake asked
        return;
    }
    // The pause is over first, while the engine still reads as off; then it is on.
    if (auto *open = std::get_if<AlertOpen>(&m_state)) {
        open->pausedUntil.reset();
        pauseChanged(until);
        open->enabled = true;
    } else {
        if (std::holds_alternative<TestPending>(m_state))
            enter(TestPending{});
        else
            enter(Disabled{});
        pauseChanged(until);
        enter(onState());
    }
    ResetWorkPeriod();
    if (!isAlertOpen())
        startTimer1();
    showEnabledLook();
    publishState();
}

void BreakController::pauseChanged(std::optional<std::chrono::system_clock::time_point> before)
{
    if (m_pauseTimer.follow(before, pausedUntil()))
        emit pausedUntilChanged();
}

void BreakController::breakFellDue()
{
    if (!testDue()) {
        if (m_postponesInRow == 0) // otherwise the break put off is back
            m_events.tell([](EngineEvents &e) { e.breakDue(); });
        if (const HoldReason reason = m_hold.ask(); reason.isHold()) {
            m_engine.hold();
            if (isOn())
                enter(Held{});
            m_hold.set(reason);
            m_events.tell([](EngineEvents &e) { e.breakHeld(); });
            publishState();
            emit ticked();
            return;
        }
    }
    openAlertNow();
}

void BreakController::heldTick()
{
    // Away for the idle time while held: the break was taken, the period starts anew.
    if (!counters().Held) {
        afterCountersMoved();
        m_hold.set({});
        publishState();
        emit ticked();
        return;
    }
    if (showHeldAlertIfQuietOver())
        return;
    publishState();
    emit ticked();
}

void BreakController::quietChanged()
{
    if (std::holds_alternative<Held>(m_state) && isTimer1Active())
        showHeldAlertIfQuietOver();
}

bool BreakController::showHeldAlertIfQuietOver()
{
    if (!m_hold.releaseIfQuietOver(m_engine))
        return false;
    openAlertNow();
    return true;
}

void BreakController::forgetTakenHold()
{
    if (m_hold.forgetIfTaken(counters()))
        publishState();
}

void BreakController::alertPostponed()
{
    if (alertForTheRecord()) {
        m_events.tell([](EngineEvents &e) { e.alertClosed(true); });
        m_events.tell([](EngineEvents &e) { e.postponed(); });
    }
    leaveAlert();
    putOffFiveMinutes();
    if (isEnabled())
        startTimer1();
    publishState();
}
