#include "engine/BreakController.h"

#include "platform/Clock.h"

#include <algorithm>
#include <limits>

// Quiet times: the timed pause, the hold while the user must not be interrupted,
// and "5 more minutes" on the alert.

void BreakController::resume()
{
    if (!m_enabled)
        Enable1Click();
}

bool BreakController::pauseUntil(std::chrono::system_clock::time_point until)
{
    if (m_alertOpen || until <= m_clock.now())
        return false;
    m_enabled = false;
    stopTimer1();
    setPause(until);
    showEnabledLook();
    publishState();
    return true;
}

void BreakController::PauseTimerTimer()
{
    if (!m_pausedUntil)
        return;
    if (m_clock.now() < *m_pausedUntil) {
        armPauseTimer(); // early: the wall clock was set back, or a wake asked
        return;
    }
    setPause(std::nullopt);
    m_enabled = true;
    ResetWorkPeriod();
    if (!m_alertOpen)
        startTimer1();
    showEnabledLook();
    publishState();
}

void BreakController::setPause(std::optional<std::chrono::system_clock::time_point> until)
{
    if (until == m_pausedUntil)
        return;
    m_pausedUntil = until;
    if (m_pausedUntil)
        armPauseTimer();
    else
        m_pauseTimer.stop();
    emit pausedUntilChanged();
}

void BreakController::armPauseTimer()
{
    using namespace std::chrono;
    const auto left = duration_cast<milliseconds>(*m_pausedUntil - m_clock.now()).count();
    // Far ends come in steps; each firing checks the wall clock again.
    m_pauseTimer.start(int(std::clamp<qint64>(left, 0, std::numeric_limits<int>::max())));
}

void BreakController::setQuietTimes(QuietTimes *quiet)
{
    if (m_quiet)
        disconnect(m_quiet, nullptr, this, nullptr);
    m_quiet = quiet;
    // Queued: a source's notice must not open the alert (and its event loop) from
    // inside the source's own handler.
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
    if (!m_testAlertPending) {
        if (const HoldReason reason = quietReason(); reason.isHold()) {
            m_engine.hold();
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
    if (counters().Held && m_enabled && !m_alertOpen && m_timer1.isActive())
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
    if (m_alertOpen) {
        tell([](EngineEvents &e) { e.alertClosed(); });
        tell([](EngineEvents &e) { e.postponed(); });
    }
    m_alertOpen = false;
    m_idleWatch.stop();
    ++m_postponesInRow;
    addLogLine(QStringLiteral("Break postponed for 5 minutes."));
    // One second more: the next tick takes it off, so the whole five minutes show.
    m_engine.setWorkCountdown(PostponeSeconds + 1);
    emit countdownReset();
    if (m_enabled)
        startTimer1();
    publishState();
}
