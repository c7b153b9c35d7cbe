#pragma once

#include <chrono>
#include <optional>

// What happened in the break engine, for whoever keeps a record of it (the
// statistics). Every call is optional to answer and must not throw; the engine
// calls them after it has done its own work.
class EngineEvents {
public:
    virtual ~EngineEvents() = default;
    // One second of the work countdown; userActive: mouse or keyboard were used since
    // the tick before.
    virtual void ticked(bool /*userActive*/) {}
    // The idle count has just reached the idle time, with the alert open or not.
    virtual void breakTakenByIdling() {}
    // The work period ran out: the alert opens or the break is held next. Not again
    // for the alert that comes back after "5 more minutes", and never for a test alert.
    virtual void breakDue() {}
    // The alert's events leave out the test alert: it is no break.
    virtual void alertShown() {}
    // putOff: "5 more minutes", the alert comes back; postponed() follows.
    virtual void alertClosed(bool /*putOff*/) {}
    // The open alert was put off for a few minutes.
    virtual void postponed() {}
    // A break fell due but waits while the desktop asks not to be interrupted.
    virtual void breakHeld() {}
    // A short break between the regular ones opened, and one the user took (idle for its length).
    virtual void shortBreakDue() {}
    virtual void shortBreakTaken() {}
    virtual void paused() {}
    virtual void resumed() {}
    virtual void suspending() {}
    // asleepSince: when the sleep began, if the engine saw it (the last tick before).
    virtual void wokeUp(std::optional<std::chrono::system_clock::time_point> /*asleepSince*/) {}
};
