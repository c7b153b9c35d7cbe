#pragma once

#include "engine/EngineState.h"
#include "engine/QuietSource.h"

#include <QtGlobal>

#include <chrono>
#include <optional>

// Where breaks stand, as those who show it read it. The engine gives one after each
// tick and after each change; what it looks like is up to them.
struct BreakSnapshot {
    EngineState state = EngineState::WaitingForFirstActivity;
    // The Enable check mark (under an alert: as it will be after it).
    bool enabled = true;
    qint64 workCountdownSeconds = 0;
    qint64 idleSeconds = 0;
    qint64 workPeriodMinutes = 0;
    qint64 idleLimitMinutes = 0;
    // The countdown goes down with each tick (not awaited, not idle past the limit, not held).
    bool countdownRunning = false;
    HoldReason hold; // why a held break waits
    std::optional<std::chrono::system_clock::time_point> pausedUntil;
    // Seconds left while the heads-up before a break shows; 0: none shows.
    qint64 headsUpSecondsLeft = 0;
    // "5 more minutes" may be offered now.
    bool canPostpone = false;
};

// What the alert is opened with.
struct AlertRequest {
    bool offerPostpone = false; // "5 more minutes"
};

// The one way out of the engine to what the user sees. Every call returns at once
// and may throw; the engine goes on either way.
class BreakPresenter {
public:
    virtual ~BreakPresenter() = default;
    // Once a tick, after its counting: the counts are shown.
    virtual void showTick(const BreakSnapshot &breaks) = 0;
    // Switched on or off, paused or back: the look follows.
    virtual void showState(const BreakSnapshot &breaks) = 0;
    // The break is due: the alert opens and tells BreakControl::alertEnded() how it closed.
    virtual void openAlert(const AlertRequest &request) = 0;
    // An open alert goes without waiting for the user (the program ends).
    virtual void closeAlert() = 0;
    // A break is near: once a tick while it is, with breaks.headsUpSecondsLeft to go.
    // Nothing to show by default.
    virtual void headsUp(const BreakSnapshot & /*breaks*/) {}
    // The break is no longer near ahead: it began, was put off, held, paused or taken by idling.
    virtual void closeHeadsUp() {}
};
