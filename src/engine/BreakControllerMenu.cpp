#include "engine/BreakController.h"

#include "engine/Ticker.h"

// The tray menu's operations and the alert's opening and end: named transitions
// between the states, and what comes with them.

using namespace BreakStates;

void BreakController::Enable1Click()
{
    const auto before = pausedUntil();
    enter(enableToggled(m_state, m_engine));
    // The open alert restarts the tick when it closes; until then its beat counts the idle time.
    if (!isAlertOpen())
        isOn() ? startTimer1() : stopTimer1();
    pauseChanged(before); // "Enable" ends a pause at once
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

void BreakController::openAlertNow()
{
    const AlertOpen open = alertOpened(m_state);
    stopTimer1();
    enter(open);
    // The same beat counts the idle time while the alert is open, from its opening on.
    m_beat.start();
    publishState();
    if (!open.test)
        m_events.tell([](EngineEvents &e) { e.alertShown(); });
    emit ticked();
    // An alert that never showed: carry on as if it had been closed, rather than
    // leaving the engine stopped for the rest of the run.
    if (!m_presenter.openAlert(AlertRequest{canPostpone()}))
        alertEnded(AlertEnd::StartWorking);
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
    // "5 more minutes" brings the alert back; any other end is a break taken.
    const bool putOff = how == AlertEnd::Postponed;
    if (alertForTheRecord())
        m_events.tellAlertClosed(putOff);
    leaveAlert();
    if (putOff) {
        putOffFiveMinutes();
    } else {
        m_postpones.breakTaken();
        ResetWorkPeriod();
    }
    if (isEnabled())
        startTimer1();
    publishState();
}

void BreakController::setDurations(qint64 workPeriodMinutes, qint64 idleLimitMinutes)
{
    m_engine.setDurations(workPeriodMinutes, idleLimitMinutes);
    countdownSetAnew();
}

void BreakController::ResetWorkPeriod()
{
    m_engine.ResetWorkPeriod();
    countdownSetAnew();
}

void BreakController::countdownSetAnew()
{
    afterCountersMoved();
    emit countdownReset();
    forgetTakenHold();
    followHeadsUp();
}
