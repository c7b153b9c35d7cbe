#include "engine/BreakController.h"

#include "engine/Ticker.h"

// The tray menu's operations and the alert's end: named transitions between the states.

using namespace BreakStates;

void BreakController::Enable1Click()
{
    if (auto *open = std::get_if<AlertOpen>(&m_state)) {
        // The open alert restarts the tick when it closes, if it is still on by then.
        const auto before = open->pausedUntil;
        open->enabled = !open->enabled;
        if (open->enabled) {
            open->pausedUntil.reset(); // "Enable" ends a pause at once
            pauseChanged(before);
        }
    } else if (isOn()) {
        stopTimer1();
        enter(Disabled{});
    } else {
        const auto before = pausedUntil();
        enter(onState(testDue()));
        startTimer1();
        pauseChanged(before); // "Enable" ends a pause at once
    }
    showEnabledLook();
    publishState();
}

void BreakController::showEnabledLook()
{
    const bool enabled = isEnabled();
    try {
        m_presenter.showState(snapshot());
    } catch (...) {
        // Only the look; the state has changed either way.
    }
    // Enable off and a timed pause alike are paused time for the record.
    if (enabled != m_toldEnabled) {
        m_toldEnabled = enabled;
        tell([enabled](EngineEvents &e) { enabled ? e.resumed() : e.paused(); });
    }
}

void BreakController::ResetWorkTime1Click()
{
    if (!isEnabled())
        Enable1Click();
    ResetWorkPeriod();
}

void BreakController::Testalert1Click()
{
    if (isAlertOpen())
        return; // the alert is already up; a second one would fight it for the screen
    // Asking for the alert is the user's own doing: without it as activity, the next
    // tick's rule for a user not yet seen (or away) would start the period anew first.
    m_engine.keyActivity();
    m_engine.setWorkCountdown(1);
    if (isOn())
        enter(onState(true));
    else
        enter(TestPending{pausedUntil()});
    forgetTakenHold();
    startTimer1();
    emit countdownReset();
    publishState();
}

void BreakController::leaveAlert()
{
    const auto *open = std::get_if<AlertOpen>(&m_state);
    if (!open)
        return;
    const AlertOpen was = *open;
    stopTimer1(); // the idle watch ends; an enabled engine starts its tick afresh
    if (was.enabled)
        enter(onState());
    else if (was.pausedUntil)
        enter(PausedUntil{*was.pausedUntil});
    else
        enter(Disabled{});
}

void BreakController::alertEnded(AlertEnd how)
{
    if (how == AlertEnd::Postponed)
        alertPostponed();
    else
        alertClosed();
}

void BreakController::alertClosed()
{
    if (alertForTheRecord())
        tell([](EngineEvents &e) { e.alertClosed(false); });
    leaveAlert();
    m_postponesInRow = 0; // "Start Working": the break was taken
    ResetWorkPeriod();
    if (isEnabled())
        startTimer1();
    publishState();
}

void BreakController::setDurations(qint64 workPeriodMinutes, qint64 idleLimitMinutes)
{
    m_engine.setDurations(workPeriodMinutes, idleLimitMinutes);
    afterCountersMoved();
    emit countdownReset();
    forgetTakenHold();
}

void BreakController::ResetWorkPeriod()
{
    m_engine.ResetWorkPeriod();
    afterCountersMoved();
    emit countdownReset();
    forgetTakenHold();
}

void BreakController::afterCountersMoved()
{
    if (std::holds_alternative<Held>(m_state) && !counters().Held)
        enter(onState());
    else
        settle();
}
