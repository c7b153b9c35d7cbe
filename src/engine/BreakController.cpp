/*
 * Runs the engine one beat at a time: start() sets the beat going, and each beat then goes to the
 * countdown or, under an open alert, to the idle count alone. The counters move first and the
 * state follows, since settle() and snapshot() read where breaks stand from what the counters have
 * become. Keys and wake-ups move the same counters between beats. A counted tick and a key both
 * end in publishState(), which tells listeners of a state only when it differs from the last one
 * told.
 */
#include "engine/BreakController.h"

#include "engine/Ticker.h"
#include "platform/Clock.h"
#include "platform/PowerEvents.h"

// The events' way in (the beat, keys, power notices) and what the engine publishes.
// The tray menu and the alert's end, pauses and holds, and the heads-up's buttons
// live beside this file.

using namespace BreakStates;

// Members are built in the order the header declares them, not the order listed here.
// m_sleepNotices takes m_beat, m_clock and m_events, so it has to stay declared after them.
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
    // The durations go in first: startFullPeriod() computes the countdown from the work period.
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
    if (m_sleepNotices.wokeAtTick())
        ResetWorkPeriod();

    // Both are read before the tick because it can change them: activity zeroes the idle count,
    // and reaching the idle limit clears Held. wasHeld still sends that tick to heldTick(), which
    // tidies up after the ended hold.
    const qint64 idleBefore = counters().IdleSeconds;
    const bool wasHeld = counters().Held;
    const bool breakDue = m_activityWatch.tick(m_engine);
    m_events.tellTick(counters(), idleBefore);
    if (m_engine.idleLimitReached())
        m_postpones.breakTaken(); // away for the idle time
    // Before the break is handled, so the display has its zero when the alert opens.
    showTexts();
    if (wasHeld) {
        heldTick();
    } else if (breakDue) {
        breakFellDue();
    } else {
        settle();
        publishState();
        emit ticked();
    }
}

void BreakController::IdleWatchTimer()
{
    if (!isAlertOpen())
        return;
    m_activityWatch.countIdle(m_engine);
    m_events.tellAlertIdle(counters());
}

void BreakController::userSeen()
{
    m_engine.keyActivity();
    settle();
    publishState();
}

void BreakController::WMPowerBroadcast(int code)
{
    if (!m_sleepNotices.heard(code))
        return;
    ResetWorkPeriod();
    // The pause timer does not count the time asleep: the pause may be over.
    if (pausedUntil())
        PauseTimerTimer();
}

BreakSnapshot BreakController::snapshot() const
{
    BreakSnapshot s = snapshotOf(m_state, m_engine, m_hold.current());
    s.headsUpSecondsLeft = m_headsUp.secondsLeft(m_state, counters());
    s.canPostpone = canPostpone();
    return s;
}

void BreakController::publishState()
{
    // Ahead of the early return: the heads-up's seconds change on ticks that leave the state as it
    // was.
    followHeadsUp();
    const EngineState now = state();
    if (now == m_publishedState)
        return;
    // Stored before the signal, so a listener that leads back here does not get the same state
    // twice.
    m_publishedState = now;
    emit stateChanged(now);
}
