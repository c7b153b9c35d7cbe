#include "engine/BreakController.h"

// The heads-up's buttons, and "5 more minutes" from it and from the alert. Showing
// the heads-up is the HeadsUpClock's.

using namespace BreakStates;

void BreakController::setHeadsUpSeconds(qint64 seconds)
{
    m_headsUp.setSeconds(seconds);
    followHeadsUp();
}

bool BreakController::breakNow()
{
    if (!std::holds_alternative<Counting>(m_state) || testDue())
        return false;
    // The break is due now, as if the countdown had run out: the display shows zero
    // and the alert (and the record) take it for the regular one.
    m_engine.setWorkCountdown(0);
    emit countdownReset();
    showTexts();
    if (m_postpones.isNewBreak())
        m_events.tell([](EngineEvents &e) { e.breakDue(); });
    openAlertNow();
    return true;
}

bool BreakController::postponeBreak()
{
    if (!std::holds_alternative<Counting>(m_state) || testDue() || !canPostpone())
        return false;
    // Put off from the heads-up, the break counts as due once, as one put off from
    // the alert does; the alert that comes back is the same break.
    if (m_postpones.isNewBreak())
        m_events.tell([](EngineEvents &e) { e.breakDue(); });
    m_events.tell([](EngineEvents &e) { e.postponed(); });
    putOffFiveMinutes();
    showTexts();
    publishState();
    return true;
}

void BreakController::putOffFiveMinutes()
{
    m_postpones.putOff();
    m_events.log(QStringLiteral("Break postponed for 5 minutes."));
    // One second more: the next tick takes it off, so the whole five minutes show.
    m_engine.setWorkCountdown(PostponeSeconds + 1);
    afterCountersMoved();
    emit countdownReset();
}
