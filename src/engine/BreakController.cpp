#include "engine/BreakController.h"

#include "engine/CountText.h"
#include "platform/ActivitySource.h"
#include "platform/Clock.h"
#include "platform/KeyboardMonitor.h"
#include "platform/PointerSource.h"
#include "platform/PowerEvents.h"

#include <algorithm>
#include <limits>

BreakController::BreakController(PointerSource &pointer, KeyboardMonitor &keyboard, ActivitySource *activity,
                                 PowerEvents &power, const Clock &clock, EngineDisplay &display,
                                 AlertOpener &alert, EventLogSink &log, std::function<bool()> showIdleTime,
                                 QObject *parent)
    : QObject(parent)
    , m_pointer(pointer)
    , m_keyboard(keyboard)
    , m_activity(activity)
    , m_clock(clock)
    , m_display(display)
    , m_alert(alert)
    , m_log(log)
    , m_showIdleTime(std::move(showIdleTime))
{
    m_timer1.setInterval(1000);
    m_keyPoll.setInterval(10);
    m_idleWatch.setInterval(1000);
    connect(&m_idleWatch, &QTimer::timeout, this, &BreakController::IdleWatchTimer);
    m_pauseTimer.setSingleShot(true);
    connect(&m_pauseTimer, &QTimer::timeout, this, &BreakController::PauseTimerTimer);
    connect(&m_timer1, &QTimer::timeout, this, &BreakController::Timer1Timer);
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
    m_enabled = true;
    startTimer1();
    if (m_keyboard.needsPolling())
        m_keyPoll.start();
    else
        onKeyStateChanged(); // a key may already be held at start
    if (m_activity && !m_activity->canSeeActivity())
        reportActivityUnseen();
    publishState();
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
        publishState();
        emit ticked();
        return;
    }
    breakFellDue();
}

void BreakController::openAlertNow()
{
    m_testAlertPending = false;
    stopTimer1();
    m_alertOpen = true;
    m_idleWatch.start();
    publishState();
    tell([](EngineEvents &e) { e.alertShown(); });
    emit ticked(); // before the alert, which may keep this call until it closes
    try {
        m_alert.openAlert();
    } catch (...) {
        // The alert never showed: carry on as if it had been closed, rather than
        // leaving the engine stopped for the rest of the run.
        alertClosed();
    }
}

void BreakController::IdleWatchTimer()
{
    if (!m_alertOpen) {
        m_idleWatch.stop();
        return;
    }
    if (m_activity)
        m_engine.countIdleActivity(activeSinceLastTick());
    else
        m_engine.countIdle(m_pointer.cursorPosition());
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
        m_engine.keyActivity();
        publishState();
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
        m_engine.keyActivity();
        if (!m_keyPoll.isActive())
            m_keyPoll.start();
        publishState();
    } else {
        m_keyPoll.stop();
    }
}

void BreakController::WMPowerBroadcast(int code)
{
    if (code == PowerEvents::Suspending) {
        addLogLine(QStringLiteral("Computer is getting sleep."));
        tell([](EngineEvents &e) { e.suspending(); });
    } else if (code == PowerEvents::Resumed) {
        wokeUp(false);
        // The pause timer does not count the time asleep: the pause may be over.
        if (m_pausedUntil)
            PauseTimerTimer();
    }
}

bool BreakController::sleptSinceLastTick(std::optional<std::chrono::milliseconds> suspendedNow) const
{
    // Where the system cannot say, a late tick is taken for a sleep as before.
    if (!suspendedNow || !m_suspendedAtLastTick)
        return true;
    return *suspendedNow - *m_suspendedAtLastTick >= MinimumSuspend;
}

void BreakController::wokeUp(bool seenByClock)
{
    const auto now = m_clock.now();
    bool repeated = false;
    const auto asleepSince = seenByClock ? m_lastTickAt : std::nullopt;
    if (seenByClock) {
        m_clockWakeAt = now;
    } else {
        // The first tick after a wake may beat the system's notice of it.
        repeated = m_clockWakeAt && now - *m_clockWakeAt <= ClockJumpThreshold;
        m_clockWakeAt.reset();
        // The time up to the next tick belongs to this same sleep.
        m_lastTickAt.reset();
    }
    if (!repeated) {
        addLogLine(QStringLiteral("Computer woke from sleep."));
        tell([asleepSince](EngineEvents &e) { e.wokeUp(asleepSince); });
    }
    ResetWorkPeriod();
}

void BreakController::Enable1Click()
{
    m_enabled = !m_enabled;
    if (!m_enabled)
        stopTimer1();
    else if (!m_alertOpen) // an open alert restarts the tick when it closes
        startTimer1();
    if (m_enabled)
        setPause(std::nullopt); // "Enable" ends a pause at once
    showEnabledLook();
    publishState();
}

void BreakController::showEnabledLook()
{
    try {
        m_display.showEnabled(m_enabled);
    } catch (...) {
        // Only the look; the state has changed either way.
    }
    // Enable off and a timed pause alike are paused time for the record.
    if (m_enabled != m_toldEnabled) {
        m_toldEnabled = m_enabled;
        tell([this](EngineEvents &e) { m_enabled ? e.resumed() : e.paused(); });
    }
}

void BreakController::ResetWorkTime1Click()
{
    if (!m_enabled)
        Enable1Click();
    ResetWorkPeriod();
}

void BreakController::Testalert1Click()
{
    if (m_alertOpen)
        return; // the alert is already up; a second one would fight it for the screen
    // Asking for the alert is the user's own doing: without it as activity, the next
    // tick's rule for a user not yet seen (or away) would start the period anew first.
    m_engine.keyActivity();
    m_engine.setWorkCountdown(1);
    m_testAlertPending = true;
    forgetTakenHold();
    startTimer1();
    emit countdownReset();
    publishState();
}

void BreakController::alertClosed()
{
    if (m_alertOpen)
        tell([](EngineEvents &e) { e.alertClosed(); });
    m_alertOpen = false;
    m_idleWatch.stop();
    m_postponesInRow = 0; // "Start Working": the break was taken
    ResetWorkPeriod();
    if (m_enabled)
        startTimer1();
    publishState();
}

void BreakController::setDurations(qint64 workPeriodMinutes, qint64 idleLimitMinutes)
{
    m_engine.setDurations(workPeriodMinutes, idleLimitMinutes);
    emit countdownReset();
    forgetTakenHold();
}

void BreakController::ResetWorkPeriod()
{
    m_engine.ResetWorkPeriod();
    emit countdownReset();
    forgetTakenHold();
}

EngineState BreakController::state() const
{
    if (m_alertOpen)
        return EngineState::AlertShown;
    if (!m_enabled) {
        if (m_timer1.isActive())
            return EngineState::TestPending;
        return m_pausedUntil ? EngineState::Paused : EngineState::Disabled;
    }
    if (counters().Held)
        return EngineState::Held;
    return counters().AwaitingFirstActivity ? EngineState::WaitingForFirstActivity : EngineState::Counting;
}

void BreakController::startTimer1()
{
    if (m_timer1.isActive())
        return; // keep the running tick's rhythm
    m_lastTickAt.reset();
    m_timer1.start();
}

void BreakController::stopTimer1()
{
    m_timer1.stop();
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
    const EngineCounters &c = counters();
    bool showIdle = false;
    try {
        showIdle = m_showIdleTime && m_showIdleTime();
    } catch (...) {
        // An unreadable setting reads as empty.
    }
    // Each label may fail on its own; the counters are already right and the next
    // tick tries again.
    try {
        m_display.setNextRestText(countText(c.WorkCountdown));
    } catch (...) {
    }
    if (!showIdle)
        return;
    try {
        m_display.setIdleTimeText(countText(c.IdleSeconds));
    } catch (...) {
    }
}

void BreakController::publishState()
{
    const EngineState now = state();
    if (now == m_publishedState)
        return;
    m_publishedState = now;
    emit stateChanged(now);
}

bool BreakController::countdownRunning() const
{
    const EngineCounters &c = counters();
    if (!m_timer1.isActive() || c.AwaitingFirstActivity || c.Held)
        return false;
    // Divided rather than multiplied: a hand-edited limit may be near the int64 range.
    return c.IdleSeconds / 60 < c.IdleLimitMinutes;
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
