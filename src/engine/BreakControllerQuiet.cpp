/*
 * Two ways for breaks to wait: a pause with a set end, which stops the tick, and a hold, which
 * keeps ticking while the countdown stands still. A pause that runs out starts a new work period.
 * A break due under a quiet sign becomes Held, and a later tick or quietChanged() opens its alert,
 * unless idling takes the break first.
 */
#include "engine/BreakController.h"

#include "platform/Clock.h"

// Quiet times: the timed pause, and the hold while the user must not be interrupted.

using namespace BreakStates;

void BreakController::resume()
{
    // Enable1Click() toggles, so calling it while enabled would switch the breaks off.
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
    if (!m_pauseTimer.isOver(*until))
        return;
    // The pause leaves the state before pauseChanged() compares it with the old end, so listeners
    // no longer find it in the snapshot.
    enter(pauseLifted(m_state));
    pauseChanged(until);
    enter(pauseOver(m_state, m_engine));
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
    // A test alert skips both the quiet signs and the record of due breaks.
    if (!testDue()) {
        if (m_postpones.isNewBreak())
            m_events.tell([](EngineEvents &e) { e.breakDue(); });
        if (const HoldReason reason = m_hold.ask(); reason.isHold()) {
            m_engine.hold();
            if (isOn())
                enter(Held{});
            m_hold.set(reason); // told once the state reads as held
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
    } else if (showHeldAlertIfQuietOver()) {
        // openAlertNow() has already published the state and emitted ticked() for this beat.
        return;
    }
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
