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
    m_presenter.showState(snapshot());
    m_events.tellEnabled(isEnabled());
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
    enter(testAsked(m_state, m_engine));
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
    enter(afterAlert(was, m_engine));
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
        m_events.tell([](EngineEvents &e) { e.alertClosed(false); });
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
    followHeadsUp();
}

void BreakController::ResetWorkPeriod()
{
    m_engine.ResetWorkPeriod();
    afterCountersMoved();
    emit countdownReset();
    forgetTakenHold();
    followHeadsUp();
}
