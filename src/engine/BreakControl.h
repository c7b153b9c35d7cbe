#pragma once

#include "engine/AlertEnd.h"
#include "engine/BreakSnapshot.h"
#include "engine/EngineState.h"

#include <QObject>

#include <chrono>

// The break engine as the tray menu, the windows and the control interface see it:
// what they may ask it to do, where breaks stand, and when that changes.
class BreakControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~BreakControl() override = default;

    // Where breaks stand now.
    virtual BreakSnapshot snapshot() const = 0;

    // The tray menu.
    virtual void Enable1Click() = 0;
    virtual void ResetWorkTime1Click() = 0;
    virtual void Testalert1Click() = 0;
    // The alert window closed, and how.
    virtual void alertEnded(AlertEnd how) = 0;
    // A timed pause until `until`; false when refused (alert open, time not ahead).
    virtual bool pauseUntil(std::chrono::system_clock::time_point until) = 0;
    // Ends a pause or an Enable off at once.
    virtual void resume() = 0;
    // New durations from the settings; the countdown starts anew with ResetWorkPeriod.
    virtual void setDurations(qint64 workPeriodMinutes, qint64 idleLimitMinutes) = 0;
    virtual void ResetWorkPeriod() = 0;
    // How often "5 more minutes" is offered in a row; 0: never.
    virtual void setPostponeLimit(int limit) = 0;
    // How long before a break the heads-up shows; 0: never.
    virtual void setHeadsUpSeconds(qint64 seconds) = 0;
    // The heads-up's buttons: the break at once (a real one, not a test), or put off
    // by five minutes as the alert would. False when there is no break ahead to act on.
    virtual bool breakNow() = 0;
    virtual bool postponeBreak() = 0;

signals:
    void stateChanged(EngineState state);
    // A pause began, ended or moved; the snapshot tells the new end.
    void pausedUntilChanged();
    // The countdown was set to a new value other than by one tick (reset, wake,
    // new durations, test alert), so a deadline derived from it moved.
    void countdownReset();
    // After every tick's counting, for those that follow the countdown without a timer of their own.
    void ticked();
    // Once per run: activity cannot be seen, the work time counts without idle detection.
    void activityUnseen();
    // A break began or stopped waiting, or waits for another reason; the snapshot tells.
    void holdChanged();
};
