#pragma once

#include "engine/AlertEnd.h"
#include "engine/BreakEngine.h"
#include "engine/BreakSnapshot.h"
#include "engine/BreakStates.h"
#include "engine/EngineEvents.h"
#include "engine/EngineSinks.h"
#include "engine/EngineState.h"
#include "engine/QuietTimes.h"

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

// Drives the break engine: the once-a-second tick (Timer1), the key poll
// (TimerDetectKeyPress), power notifications and the tray menu's operations.
// Everything it touches comes in through the constructor.
class BreakController : public QObject {
    Q_OBJECT
public:
    // A tick that comes this much later than the one before means the machine was
    // asleep (or stopped) in between. Far above any scheduling delay of a 1 s timer,
    // far below the shortest idle limit (one minute), so no real break is lost.
    static constexpr std::chrono::seconds ClockJumpThreshold{30};
    // Where the clock tells, a late tick is a wake only when the machine spent at
    // least this long suspended since the tick before; otherwise the process was
    // only held up (a hung display server, a stopped process) and nothing slept.
    static constexpr std::chrono::seconds MinimumSuspend{1};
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
    void TimerDetectKeyPressTimer();
    // While the alert is open the tick stands still; the idle time is counted on, so
    // those who ask are told how long the user has really been away.
    void IdleWatchTimer();
    bool isIdleWatchActive() const;
    void WMPowerBroadcast(int code);

    // Tray menu and windows.
    void Enable1Click();
    void ResetWorkTime1Click();
    void Testalert1Click();
    // The alert window closed, and how. The alert never holds the tick's call: it
    // opens, the tick returns, and this comes when the user is done with it.
    void alertEnded(AlertEnd how);
    void setDurations(qint64 workPeriodMinutes, qint64 idleLimitMinutes);
    void ResetWorkPeriod();

    // A timed pause: the engine is off as with Enable until `until`, then on again
    // with a full work period. Refused (false) while the alert is open and for a
    // time that is not in the future. A new pause replaces the one in force.
    bool pauseUntil(std::chrono::system_clock::time_point until);
    // Ends a pause or an Enable off at once; the countdown goes on where it stood.
    void resume();
    // The pause timer's handler; also asked after a wake, when timers run late.
    void PauseTimerTimer();
    std::optional<std::chrono::system_clock::time_point> pausedUntil() const;
    bool isPauseTimerActive() const { return m_pauseTimer.isActive(); }

    // Who hears of ticks, breaks, alerts, pauses and sleeps (the statistics); may be null.
    void setEvents(EngineEvents *events) { m_events = events; }

    // Where the desktop's quiet signs come from; null: breaks are never held. Not owned.
    void setQuietTimes(QuietTimes *quiet);
    // A quiet sign changed: a held break shows once nothing holds it any more.
    void quietChanged();
    HoldReason holdReason() const { return m_holdReason; }

    // "5 more minutes" is offered at most this many times in a row; 0: never. The
    // owner passes the user's setting before the first alert.
    void setPostponeLimit(int limit) { m_postponeLimit = limit; }
    // Whether the alert opening now offers it: a break taken (Start Working, or idle
    // for the idle time) starts the count again.
    bool canPostpone() const { return m_postponesInRow < m_postponeLimit; }

    // The Enable check mark: on while the breaks count, and under an alert as it will be after it.
    bool isEnabled() const;
    bool isTimer1Active() const;
    bool isKeyPollActive() const { return m_keyPoll.isActive(); }
    const EngineCounters &counters() const { return m_engine.counters(); }
    EngineState state() const { return engineState(m_state); }
    BreakSnapshot snapshot() const;
    // The countdown goes down with each tick: the tick runs and the user is neither
    // awaited nor idle past the limit (then every tick starts the period anew).
    bool countdownRunning() const;

signals:
    void stateChanged(EngineState state);
    // A pause began, ended or moved; pausedUntil() tells the new end.
    void pausedUntilChanged();
    // The countdown was set to a new value other than by one tick (reset, wake,
    // new durations, test alert), so a deadline derived from it moved.
    void countdownReset();
    // After every tick's counting, for those that follow the countdown without a timer of their own.
    void ticked();
    // Once per run: activity cannot be seen, the work time counts without idle detection.
    void activityUnseen();
    // A break began or stopped waiting, or waits for another reason; holdReason() tells.
    void holdChanged();

private:
    void onKeyStateChanged();
    void userSeen();
    // Transitions.
    void enter(BreakState next);
    // Ticking and on: where the counters put it (first activity awaited, idle past the
    // limit, held, or counting).
    BreakState onState(bool testDue = false) const;
    // The counters moved under a ticking, enabled engine: waiting, counting and idle past
    // the limit follow them.
    void settle();
    bool isOn() const;
    bool isAlertOpen() const { return std::holds_alternative<BreakStates::AlertOpen>(m_state); }
    bool testDue() const;
    bool alertForTheRecord() const; // an alert is open and it is no test
    void alertClosed();
    // The alert was closed by "5 more minutes": it comes back in five minutes.
    void alertPostponed();
    // The alert closed: back to where Enable and the pause had put the engine.
    void leaveAlert();
    // The countdown was set anew: a held break is over, the on-states follow the counters.
    void afterCountersMoved();
    bool activeSinceLastTick();
    void reportActivityUnseen();
    void startTimer1();
    void stopTimer1();
    bool sleptSinceLastTick(std::optional<std::chrono::milliseconds> suspendedNow) const;
    void wokeUp(bool seenByClock);
    void addLogLine(const QString &message);
    void showTexts();
    void publishState();
    void showEnabledLook();
    void pauseChanged(std::optional<std::chrono::system_clock::time_point> before);
    void armPauseTimer();
    void tell(const std::function<void(EngineEvents &)> &event);
    void tellTick(qint64 idleBefore);
    void breakFellDue();
    void heldTick();
    bool showHeldAlertIfQuietOver();
    void openAlertNow();
    HoldReason quietReason();
    void setHoldReason(const HoldReason &reason);
    void forgetTakenHold();

    PointerSource &m_pointer;
    KeyboardMonitor &m_keyboard;
    ActivitySource *m_activity = nullptr;
    const Clock &m_clock;
    BreakPresenter &m_presenter;
    EventLogSink &m_log;
    EngineEvents *m_events = nullptr;

    Ticker &m_ticker;
    BreakEngine m_engine;
    BreakState m_state;
    QTimer m_keyPoll;
    // One shot at the pause's end; nothing runs while paused.
    QTimer m_pauseTimer;
    bool m_toldEnabled = true; // as the events and the look were last told
    bool m_unseenReported = false;
    QuietTimes *m_quiet = nullptr;
    HoldReason m_holdReason;
    int m_postponeLimit = 0;
    int m_postponesInRow = 0;
    EngineState m_publishedState = EngineState::WaitingForFirstActivity;
    // When the previous tick ran; empty while the tick is stopped, so a pause or an
    // open alert never looks like a jump of the clock.
    std::optional<std::chrono::system_clock::time_point> m_lastTickAt;
    // The clock's time spent suspended at that tick.
    std::optional<std::chrono::milliseconds> m_suspendedAtLastTick;
    // When a clock jump was taken for a wake, so the system's own resume notice that
    // follows it does not log the same wake twice.
    std::optional<std::chrono::system_clock::time_point> m_clockWakeAt;
};
