#include "engine/BreakController.h"

// The heads-up before a regular break, and what its buttons do. It is armed from the
// countdown at the tick (no timer of its own), so an idle program wakes no more often.

using namespace BreakStates;

void BreakController::setHeadsUpSeconds(qint64 seconds)
{
    m_headsUpSeconds = std::max<qint64>(seconds, 0);
    followHeadsUp();
}

qint64 BreakController::headsUpSecondsLeft() const
{
    // Only a counting engine heads towards a break; a test alert gets none.
    const auto *counting = std::get_if<Counting>(&m_state);
    if (!counting || counting->testDue || m_headsUpSeconds <= 0)
        return 0;
    const qint64 left = counters().WorkCountdown;
    return left > 0 && left <= m_headsUpSeconds ? left : 0;
}

void BreakController::followHeadsUp()
{
    const qint64 left = headsUpSecondsLeft();
    if (left > 0) {
        m_headsUpShown = true;
        m_presenter.headsUp(snapshot());
    } else if (m_headsUpShown) {
        m_headsUpShown = false;
        m_presenter.closeHeadsUp();
    }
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
    if (m_postponesInRow == 0) // otherwise the break put off is back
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
    if (m_postponesInRow == 0)
        m_events.tell([](EngineEvents &e) { e.breakDue(); });
    m_events.tell([](EngineEvents &e) { e.postponed(); });
    putOffFiveMinutes();
    showTexts();
    publishState();
    return true;
}

void BreakController::putOffFiveMinutes()
{
    ++m_postponesInRow;
    m_events.log(QStringLiteral("Break postponed for 5 minutes."));
    // One second more: the next tick takes it off, so the whole five minutes show.
    m_engine.setWorkCountdown(PostponeSeconds + 1);
    afterCountersMoved();
    emit countdownReset();
}
