#include "engine/BreakController.h"

#include "engine/BreakStateReads.h"
#include "engine/Ticker.h"
#include "platform/Clock.h"
#include "platform/PowerEvents.h"

// The tick and what the engine tells: the states' transitions for
// the tray menu, pauses and holds live beside this file.

using namespace BreakStates;

BreakController::BreakController(Ticker &ticker, PointerSource &pointer, KeyboardMonitor &keyboard,
                                 ActivitySource *activity, PowerEvents &power, const Clock &clock,
                                 BreakPresenter &presenter, EventLogSink &log, QObject *parent)
    : BreakControl(parent)
    , m_clock(clock)
    , m_presenter(presenter)
    , m_ticker(ticker)
    , m_activityWatch(pointer, activity)
    , m_keys(keyboard)
    , m_pauseTimer(clock)
    , m_beat(ticker, clock)
    , m_events(log)
{
    connect(&m_pauseTimer, &PauseTimer::fired, this, &BreakController::PauseTimerTimer);
    connect(&m_ticker, &Ticker::tick, this, &BreakController::onTick);
    connect(&m_keys, &KeyWatch::userSeen, this, &BreakController::userSeen);
    connect(&power, &PowerEvents::powerBroadcast, this, &BreakController::WMPowerBroadcast);
    connect(&m_activityWatch, &ActivityWatch::unseen, this, &BreakControl::activityUnseen);
    connect(&m_hold, &HoldReasons::changed, this, &BreakControl::holdChanged);
    connect(&m_hold, &HoldReasons::quietChanged, this, &BreakController::quietChanged);
}

BreakController::~BreakController() = default;

void BreakController::start(qint64 workPeriodMinutes, qint64 idleLimitMinutes)
{
    m_engine.setWorkPeriodMinutes(workPeriodMinutes);
    m_engine.setIdleLimitMinutes(idleLimitMinutes);
    m_engine.startFullPeriod();
    m_activityWatch.start(m_engine);
    m_state = WaitingForFirstActivity{};
    startTimer1();
    m_keys.start();
    m_activityWatch.checkSeen();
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
    if (const auto wake = m_beat.sleep().wakeAtTick(now, suspended))
        wokeUp(*wake);
    m_beat.sleep().tickRan(now, suspended);

    const qint64 idleBefore = counters().IdleSeconds;
    const bool wasHeld = counters().Held;
    const bool breakDue = m_activityWatch.tick(m_engine);
    m_events.tellTick(counters(), idleBefore);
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
        alertClosed();
}

void BreakController::IdleWatchTimer()
{
    if (!isAlertOpen())
        return;
    m_activityWatch.countIdle(m_engine);
    // Away for the idle time with the alert open is a break taken as much as without.
    const EngineCounters &c = counters();
    if (c.IdleLimitMinutes > 0 && c.IdleSeconds == c.IdleLimitMinutes * 60)
        m_events.tell([](EngineEvents &e) { e.breakTakenByIdling(); });
}

bool BreakController::isIdleWatchActive() const
{
    return isAlertOpen() && m_beat.isRunning();
}

bool BreakController::isTimer1Active() const
{
    return !isAlertOpen() && m_beat.isRunning();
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


void BreakController::showTexts()
{
    m_presenter.showTick(snapshot());
}

BreakSnapshot BreakController::snapshot() const
{
    BreakSnapshot s = snapshotOf(m_state, m_engine, m_hold.current());
    s.headsUpSecondsLeft = headsUpSecondsLeft();
    s.canPostpone = canPostpone();
    return s;
}

void BreakController::publishState()
{
    followHeadsUp();
    const EngineState now = state();
    if (now == m_publishedState)
        return;
    m_publishedState = now;
    emit stateChanged(now);
}
