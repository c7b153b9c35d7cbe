#pragma once

#include "engine/BreakStates.h"

#include <QtGlobal>

#include <algorithm>

class GuardedPresenter;
struct BreakSnapshot;
struct EngineCounters;

// The heads-up before a regular break. It is armed from the countdown whenever the
// engine publishes (no timer of its own), so an idle program wakes no more often.
class HeadsUpClock {
public:
    explicit HeadsUpClock(GuardedPresenter &presenter) : m_presenter(presenter) {}

    // How long before a break it shows; 0: never.
    void setSeconds(qint64 seconds) { m_seconds = std::max<qint64>(seconds, 0); }
    // Seconds left of the heads-up window, 0 outside it.
    qint64 secondsLeft(const BreakState &state, const EngineCounters &counters) const;
    // Shows, updates or closes the heads-up for where breaks stand now.
    void follow(const BreakSnapshot &breaks);
    bool isShown() const { return m_shown; }

private:
    GuardedPresenter &m_presenter;
    qint64 m_seconds = 0;
    bool m_shown = false;
};
