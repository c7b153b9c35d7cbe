#include "engine/BreakController.h"

#include "platform/Clock.h"

#include <algorithm>
#include <limits>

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
        armPauseTimer(); // early: the wall clock was set back, or a wake asked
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
    const auto now = pausedUntil();
    if (now == before)
        return;
    if (now)
        armPauseTimer();
    else
        m_pauseTimer.stop();
    emit pausedUntilChanged();
}

void BreakController::armPauseTimer()
{
    using namespace std::chrono;
    const auto left = duration_cast<milliseconds>(*pausedUntil() - m_clock.now()).count();
    // Far ends come in steps; each firing checks the wall clock again.
    m_pauseTimer.start(int(std::clamp<qint64>(left, 0, std::numeric_limits<int>::max())));
}

void BreakController::setQuietTimes(QuietTimes *quiet)
{
    if (m_quiet)
        disconnect(m_quiet, nullptr, this, nullptr);
    m_quiet = quiet;
    // Queued: a source's notice must not open the alert from inside the source's own handler.
    if (m_quiet)
        connect(m_quiet, &QuietTimes::changed, this, &BreakController::quietChanged, Qt::QueuedConnection);
}

HoldReason BreakController::quietReason()
{
    if (!m_quiet)
        return {};
    try {
        return m_quiet->reason();
    } catch (...) {
        return {}; // a source that fails never keeps a break back
    }
}

void BreakController::breakFellDue()
{
    if (!testDue()) {
        if (m_postponesInRow == 0) // otherwise the break put off is back
            tell([](EngineEvents &e) { e.breakDue(); });
        if (const HoldReason reason = quietReason(); reason.isHold()) {
            m_engine.hold();
            if (isOn())
                enter(Held{});
            setHoldReason(reason);
            tell([](EngineEvents &e) { e.breakHeld(); });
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
        setHoldReason({});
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
    if (const HoldReason reason = quietReason(); reason.isHold()) {
        setHoldReason(reason);
        return false;
    }
    m_engine.release();
    setHoldReason({});
    openAlertNow();
    return true;
}

void BreakController::setHoldReason(const HoldReason &reason)
{
    if (reason == m_holdReason)
        return;
    m_holdReason = reason;
    emit holdChanged();
}

void BreakController::forgetTakenHold()
{
    if (!m_holdReason.isHold() || counters().Held)
        return;
    setHoldReason({});
    publishState();
}

void BreakController::alertPostponed()
{
    if (alertForTheRecord()) {
        tell([](EngineEvents &e) { e.alertClosed(true); });
        tell([](EngineEvents &e) { e.postponed(); });
    }
    leaveAlert();
    ++m_postponesInRow;
    addLogLine(QStringLiteral("Break postponed for 5 minutes."));
    // One second more: the next tick takes it off, so the whole five minutes show.
    m_engine.setWorkCountdown(PostponeSeconds + 1);
    afterCountersMoved();
    emit countdownReset();
    if (isEnabled())
        startTimer1();
    publishState();
}
