#include "engine/HeadsUpClock.h"

#include "engine/BreakEngine.h"
#include "engine/GuardedPresenter.h"

qint64 HeadsUpClock::secondsLeft(const BreakState &state, const EngineCounters &counters) const
{
    // Only a counting engine heads towards a break; a test alert gets none.
    const auto *counting = std::get_if<BreakStates::Counting>(&state);
    if (!counting || counting->testDue || m_seconds <= 0)
        return 0;
    const qint64 left = counters.WorkCountdown;
    return left > 0 && left <= m_seconds ? left : 0;
}

void HeadsUpClock::follow(const BreakSnapshot &breaks)
{
    if (breaks.headsUpSecondsLeft > 0) {
        m_shown = true;
        m_presenter.headsUp(breaks);
    } else if (m_shown) {
        m_shown = false;
        m_presenter.closeHeadsUp();
    }
}
