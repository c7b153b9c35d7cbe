#include "engine/BreakController.h"

#include "engine/Ticker.h"
#include "platform/ActivitySource.h"
#include "platform/Clock.h"
#include "platform/KeyboardMonitor.h"
#include "platform/PointerSource.h"
#include "platform/PowerEvents.h"

// The tick, the key watch and what the engine tells: the states' transitions for
// the tray menu, pauses and holds live beside this file.

using namespace BreakStates;

BreakController::BreakController(Ticker &ticker, PointerSource &pointer, KeyboardMonitor &keyboard,
                                 ActivitySource *activity, PowerEvents &power, const Clock &clock,
                                 BreakPresenter &presenter, EventLogSink &log, QObject *parent)
    : QObject(parent)
    , m_pointer(pointer)
    , m_keyboard(keyboard)
    , m_activity(activity)
    , m_clock(clock)
    , m_presenter(presenter)
    , m_log(log)
    , m_ticker(ticker)
{
    m_keyPoll.setInterval(10);
    m_pauseTimer.setSingleShot(true);
    connect(&m_pauseTimer, &QTimer::timeout, this, &BreakController::PauseTimerTimer);
    connect(&m_ticker, &Ticker::tick, this, &BreakController::onTick);
    connect(&m_keyPoll, &QTimer::timeout, this, &BreakController::TimerDetectKeyPressTimer);
    connect(&m_keyboard, &KeyboardMonitor::keyStateChanged, this, &BreakController::onKeyStateChanged);
    connect(&power, &PowerEvents::powerBroadcast, this, &BreakController::WMPowerBroadcast);
    if (m_activity)
        connect(m_activity, &ActivitySource::lost, this, &BreakController::reportActivityUnseen);
}

BreakController::~BreakController() = default;

void BreakController::start(qint64 workPeriodMinutes, qint64 idleLimitMinutes)
{
    m_engine.setWorkPeriodMinutes(workPeriodMinutes);
    m_engine.setIdleLimitMinutes(idleLimitMinutes);
    m_engine.startFullPeriod();
    m_engine.storeCursor(m_pointer.cursorPosition());
    m_state = WaitingForFirstActivity{};
    startTimer1();
    if (m_keyboard.needsPolling())
        m_keyPoll.start();
    else
        onKeyStateChanged(); // a key may already be held at start
    if (m_activity && !m_activity->canSeeActivity())
        reportActivityUnseen();
    publishState();
}

void BreakController::onTick()
{
    if (isAlertOpen())
        IdleWatchTimer();
    else
        Timer1Timer();
}

void BreakController::Timer1Timer()
{
    const auto now = m_clock.now();
    const auto suspended = m_clock.timeSuspended();
    if (m_lastTickAt && now - *m_lastTickAt > ClockJumpThreshold && sleptSinceLastTick(suspended))
        wokeUp(true);
    m_lastTickAt = now;
    m_suspendedAtLastTick = suspended;

    const qint64 idleBefore = counters().IdleSeconds;
    const bool wasHeld = counters().Held;
    const bool breakDue = m_activity ? m_engine.tickActivity(activeSinceLastTick())
                                     : m_engine.tick(m_pointer.cursorPosition());
    tellTick(idleBefore);
    if (m_engine.idleLimitReached())
        m_postponesInRow = 0; // away for the idle time: a break taken
    showTexts();
    if (wasHeld) {
        heldTick();
        return;
    }
    if (!breakDue) {
        settle();
        publishState();
        emit ticked();
        return;
    }
    breakFellDue();
}

void BreakController::openAlertNow()
{
    AlertOpen open;
    open.test = testDue();
    open.enabled = isEnabled();
    open.pausedUntil = pausedUntil();
    stopTimer1();
    enter(open);
    // The same beat counts the idle time while the alert is open, from its opening on.
    m_ticker.start();
    publishState();
    if (!open.test)
        tell([](EngineEvents &e) { e.alertShown(); });
    emit ticked();
    try {
        m_presenter.openAlert(AlertRequest{canPostpone()});
    } catch (...) {
        // The alert never showed: carry on as if it had been closed, rather than
        // leaving the engine stopped for the rest of the run.
        alertClosed();
    }
}

void BreakController::IdleWatchTimer()
{
    if (!isAlertOpen())
        return;
    if (m_activity)
        m_engine.countIdleActivity(activeSinceLastTick());
    else
        m_engine.countIdle(m_pointer.cursorPosition());
    // Away for the idle time with the alert open is a break taken as much as without.
    const EngineCounters &c = counters();
    if (c.IdleLimitMinutes > 0 && c.IdleSeconds == c.IdleLimitMinutes * 60)
        tell([](EngineEvents &e) { e.breakTakenByIdling(); });
}

bool BreakController::isIdleWatchActive() const
{
    return isAlertOpen() && m_ticker.isRunning();
}

bool BreakController::isTimer1Active() const
{
    return !isAlertOpen() && m_ticker.isRunning();
}

bool BreakController::activeSinceLastTick()
{
    if (m_activity->canSeeActivity())
        return m_activity->takeActivity();
    // Nobody can be seen: take the user as always there rather than hold the
    // countdown at full for ever.
    reportActivityUnseen();
    return true;
}

void BreakController::reportActivityUnseen()
{
    if (m_unseenReported)
        return;
    m_unseenReported = true;
    emit activityUnseen();
}

void BreakController::TimerDetectKeyPressTimer()
{
    if (m_keyboard.anyKeyDown()) {
        userSeen();
    } else if (!m_keyboard.needsPolling()) {
        // Event-driven keyboard: nothing to watch until the next press arrives.
        m_keyPoll.stop();
    }
}

void BreakController::onKeyStateChanged()
{
    if (m_keyboard.needsPolling())
        return; // the poll runs all the time anyway
    if (m_keyboard.anyKeyDown()) {
        if (!m_keyPoll.isActive())
            m_keyPoll.start();
        userSeen();
    } else {
        m_keyPoll.stop();
    }
}

void BreakController::userSeen()
{
    m_engine.keyActivity();
    settle();
    publishState();
}

void BreakController::enter(BreakState next)
{
    m_state = std::move(next);
}

BreakState BreakController::onState(bool testDue) const
{
    const EngineCounters &c = counters();
    if (c.Held)
        return Held{};
    if (c.AwaitingFirstActivity)
        return WaitingForFirstActivity{};
    if (m_engine.idleLimitReached())
        return IdlePastLimit{};
    return Counting{testDue};
}

void BreakController::settle()
{
    if (std::holds_alternative<WaitingForFirstActivity>(m_state) || std::holds_alternative<Counting>(m_state)
        || std::holds_alternative<IdlePastLimit>(m_state))
        enter(onState(testDue()));
}

bool BreakController::isOn() const
{
    return std::holds_alternative<WaitingForFirstActivity>(m_state) || std::holds_alternative<Counting>(m_state)
           || std::holds_alternative<IdlePastLimit>(m_state) || std::holds_alternative<Held>(m_state);
}

bool BreakController::isEnabled() const
{
    if (const auto *open = std::get_if<AlertOpen>(&m_state))
        return open->enabled;
    return isOn();
}

bool BreakController::alertForTheRecord() const
{
    const auto *open = std::get_if<AlertOpen>(&m_state);
    return open && !open->test;
}

bool BreakController::testDue() const
{
    if (const auto *counting = std::get_if<Counting>(&m_state))
        return counting->testDue;
    return std::holds_alternative<TestPending>(m_state);
}

std::optional<std::chrono::system_clock::time_point> BreakController::pausedUntil() const
{
    if (const auto *paused = std::get_if<PausedUntil>(&m_state))
        return paused->until;
    if (const auto *open = std::get_if<AlertOpen>(&m_state))
        return open->pausedUntil;
    if (const auto *test = std::get_if<TestPending>(&m_state))
        return test->pausedUntil;
    return std::nullopt;
}

bool BreakController::countdownRunning() const
{
    if (std::holds_alternative<Counting>(m_state))
        return true;
    if (!std::holds_alternative<TestPending>(m_state))
        return false;
    const EngineCounters &c = counters();
    return !c.AwaitingFirstActivity && !c.Held && !m_engine.idleLimitReached();
}

void BreakController::startTimer1()
{
    if (m_ticker.isRunning())
        return; // keep the running tick's rhythm
    m_lastTickAt.reset();
    m_ticker.start();
}

void BreakController::stopTimer1()
{
    m_ticker.stop();
    m_lastTickAt.reset();
}

void BreakController::addLogLine(const QString &message)
{
    try {
        m_log.addLogLine(message);
    } catch (...) {
        // A log that cannot be written must not stop the engine.
    }
}

void BreakController::showTexts()
{
    try {
        m_presenter.showTick(snapshot());
    } catch (...) {
        // Only what is shown; the counters are already right and the next tick tries again.
    }
}

BreakSnapshot BreakController::snapshot() const
{
    const EngineCounters &c = counters();
    BreakSnapshot s;
    s.state = state();
    s.enabled = isEnabled();
    s.workCountdownSeconds = c.WorkCountdown;
    s.idleSeconds = c.IdleSeconds;
    s.workPeriodMinutes = c.WorkPeriodMinutes;
    s.hold = m_holdReason;
    s.pausedUntil = pausedUntil();
    return s;
}

void BreakController::publishState()
{
    const EngineState now = state();
    if (now == m_publishedState)
        return;
    m_publishedState = now;
    emit stateChanged(now);
}

void BreakController::tell(const std::function<void(EngineEvents &)> &event)
{
    if (!m_events)
        return;
    try {
        event(*m_events);
    } catch (...) {
        // A record that cannot be kept must not stop the engine.
    }
}

void BreakController::tellTick(qint64 idleBefore)
{
    if (!m_events)
        return;
    const EngineCounters &c = counters();
    // A key pressed since the last tick leaves the idle count at zero before it.
    const bool active = !c.AwaitingFirstActivity && (c.IdleSeconds == 0 || idleBefore == 0);
    tell([active](EngineEvents &e) { e.ticked(active); });
    const bool idleReached = !c.AwaitingFirstActivity && c.IdleLimitMinutes > 0 && c.IdleSeconds % 60 == 0
                             && c.IdleSeconds / 60 == c.IdleLimitMinutes;
    if (idleReached)
        tell([](EngineEvents &e) { e.breakTakenByIdling(); });
}
