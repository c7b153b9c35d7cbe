#pragma once

#include "engine/ActivityWatch.h"
#include "engine/AlertEnd.h"
#include "engine/BreakControl.h"
#include "engine/BreakEngine.h"
#include "engine/BreakSnapshot.h"
#include "engine/BreakStateReads.h"
#include "engine/BreakStates.h"
#include "engine/BreakTransitions.h"
#include "engine/EngineBeat.h"
#include "engine/EngineEvents.h"
#include "engine/EngineState.h"
#include "engine/EventLogSink.h"
#include "engine/EventTeller.h"
#include "engine/GuardedPresenter.h"
#include "engine/HeadsUpClock.h"
#include "engine/HoldReasons.h"
#include "engine/KeyWatch.h"
#include "engine/PauseTimer.h"
#include "engine/PostponeCount.h"
#include "engine/QuietTimes.h"
#include "engine/SleepNotices.h"
#include "engine/SleepWatch.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class ActivitySource;
class Clock;
class KeyboardMonitor;
class PointerSource;
class PowerEvents;
class Ticker;

// Drives the break engine: routes the once-a-second tick (Timer1), the key poll
// (TimerDetectKeyPress), power notifications and the tray menu's operations to what
// the current state makes of them, and publishes where breaks stand. The jobs beside
// the states (activity, keys, sleep, pause timer, holds, heads-up, "5 more minutes")
// are objects of their own. Everything it touches comes in through the constructor.
class BreakController : public BreakControl {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds ClockJumpThreshold = SleepWatch::ClockJumpThreshold;
    static constexpr std::chrono::seconds MinimumSuspend = SleepWatch::MinimumSuspend;
    // "5 more minutes" on the alert.
    static constexpr qint64 PostponeSeconds = 5 * 60;

    // Activity comes either from the cursor and the keyboard, or, where the desktop
    // hides them, from an activity source (not null): then the pointer and the
    // keyboard are not asked by the tick. A source that cannot see anything makes
    // every tick count as active, so the work period still runs out and breaks come.
    // The ticker gives the once-a-second beat (Timer1, and the idle watch under an open alert).
    BreakController(Ticker &ticker, PointerSource &pointer, KeyboardMonitor &keyboard, ActivitySource *activity,
                    PowerEvents &power, const Clock &clock, BreakPresenter &presenter, EventLogSink &log,
                    QObject *parent = nullptr);
    ~BreakController() override;

    // End of start-up: durations from the settings, countdown at the full period,
    // the cursor's current place remembered, Timer1 and the key watch started.
    void start(qint64 workPeriodMinutes, qint64 idleLimitMinutes);

    // Handlers. A beat of the ticker runs the tick, or the idle watch while the alert is open.
    void onTick();
    void Timer1Timer();
    void TimerDetectKeyPressTimer() { m_keys.TimerDetectKeyPressTimer(); }
    // While the alert is open the tick stands still; the idle time is counted on, so
    // those who ask are told how long the user has really been away.
    void IdleWatchTimer();
    bool isIdleWatchActive() const { return isAlertOpen() && m_beat.isRunning(); }
    void WMPowerBroadcast(int code);

    // Tray menu and windows.
    void Enable1Click() override;
    void ResetWorkTime1Click() override;
    void Testalert1Click() override;
    // The alert window closed, and how. The alert never holds the tick's call: it
    // opens, the tick returns, and this comes when the user is done with it.
    void alertEnded(AlertEnd how) override;
    void setDurations(qint64 workPeriodMinutes, qint64 idleLimitMinutes) override;
    void ResetWorkPeriod() override;

    // A timed pause: the engine is off as with Enable until `until`, then on again
    // with a full work period. Refused (false) while the alert is open and for a
    // time that is not in the future. A new pause replaces the one in force.
    bool pauseUntil(std::chrono::system_clock::time_point until) override;
    // Ends a pause or an Enable off at once; the countdown goes on where it stood.
    void resume() override;
    // The pause timer's handler; also asked after a wake, when timers run late.
    void PauseTimerTimer();
    std::optional<std::chrono::system_clock::time_point> pausedUntil() const
    {
        return BreakStates::pausedUntil(m_state);
    }
    bool isPauseTimerActive() const { return m_pauseTimer.isActive(); }

    // Who hears of ticks, breaks, alerts, pauses and sleeps (the statistics); may be null.
    void setEvents(EngineEvents *events) { m_events.setEvents(events); }

    // Where the desktop's quiet signs come from; null: breaks are never held. Not owned.
    void setQuietTimes(QuietTimes *quiet) { m_hold.setQuietTimes(quiet); }
    // A quiet sign changed: a held break shows once nothing holds it any more.
    void quietChanged();
    HoldReason holdReason() const { return m_hold.current(); }

    // "5 more minutes" is offered at most this many times in a row; 0: never. The
    // owner passes the user's setting before the first alert.
    void setPostponeLimit(int limit) override { m_postpones.setLimit(limit); }
    // Whether the alert opening now offers it: a break taken (Start Working, or idle
    // for the idle time) starts the count again.
    bool canPostpone() const { return m_postpones.canPostpone(); }

    // The heads-up: shown while the countdown runs towards a regular break and has at
    // most this many seconds left. 0: never (the default until the owner sets it).
    void setHeadsUpSeconds(qint64 seconds) override;
    bool breakNow() override;
    bool postponeBreak() override;
    // The heads-up shows now (the presenter was told).
    bool isHeadsUpShown() const { return m_headsUp.isShown(); }

    // The Enable check mark: on while the breaks count, and under an alert as it will be after it.
    bool isEnabled() const { return BreakStates::isEnabled(m_state); }
    bool isTimer1Active() const { return !isAlertOpen() && m_beat.isRunning(); }
    bool isKeyPollActive() const { return m_keys.isPolling(); }
    const EngineCounters &counters() const { return m_engine.counters(); }
    EngineState state() const { return engineState(m_state); }
    BreakSnapshot snapshot() const override;
    // The countdown goes down with each tick: the tick runs and the user is neither
    // awaited nor idle past the limit (then every tick starts the period anew).
    bool countdownRunning() const { return BreakStates::countdownRunning(m_state, m_engine); }

private:
    void userSeen();
    // Transitions.
    void enter(BreakState next) { m_state = std::move(next); }
    // Ticking and on: where the counters put it.
    BreakState onState(bool testDue = false) const { return BreakStates::onState(m_engine, testDue); }
    // The counters moved under a ticking, enabled engine: waiting, counting and idle past
    // the limit follow them.
    void settle() { enter(BreakStates::settled(m_state, m_engine)); }
    bool isOn() const { return BreakStates::isOn(m_state); }
    bool isAlertOpen() const { return std::holds_alternative<BreakStates::AlertOpen>(m_state); }
    bool testDue() const { return BreakStates::testDue(m_state); }
    // An alert is open and it is no test.
    bool alertForTheRecord() const
    {
        const auto *open = std::get_if<BreakStates::AlertOpen>(&m_state);
        return open && !open->test;
    }
    // The alert closed: back to where Enable and the pause had put the engine.
    void leaveAlert();
    // The countdown was set anew: a held break is over, the on-states follow the counters.
    void afterCountersMoved() { enter(BreakStates::afterCountersMoved(m_state, m_engine)); }
    // The countdown was set anew other than by a tick, and those who follow it are told.
    void countdownSetAnew();
    void startTimer1() { m_beat.start(); }
    void stopTimer1() { m_beat.stop(); }
    void showTexts() { m_presenter.showTick(snapshot()); }
    void publishState();
    void showEnabledLook();
    void pauseChanged(std::optional<std::chrono::system_clock::time_point> before);
    void breakFellDue();
    void heldTick();
    bool showHeldAlertIfQuietOver();
    void openAlertNow();
    void forgetTakenHold();
    // Shows, updates or closes the heads-up after whatever moved the state or the counters.
    void followHeadsUp() { m_headsUp.follow(snapshot()); }
    // "5 more minutes", from the alert or from the heads-up.
    void putOffFiveMinutes();

    const Clock &m_clock;
    GuardedPresenter m_presenter;

    Ticker &m_ticker;
    BreakEngine m_engine;
    BreakState m_state;
    ActivityWatch m_activityWatch;
    KeyWatch m_keys;
    PauseTimer m_pauseTimer;
    HoldReasons m_hold;
    PostponeCount m_postpones;
    HeadsUpClock m_headsUp{m_presenter};
    EngineState m_publishedState = EngineState::WaitingForFirstActivity;
    EngineBeat m_beat;
    EventTeller m_events;
    SleepNotices m_sleepNotices{m_beat.sleep(), m_clock, m_events};
};
