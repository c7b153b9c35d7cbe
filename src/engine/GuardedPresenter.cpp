#include "engine/GuardedPresenter.h"

void GuardedPresenter::showTick(const BreakSnapshot &breaks)
{
    try {
        m_presenter.showTick(breaks);
    } catch (...) {
        // Only what is shown; the counters are already right and the next tick tries again.
    }
}

void GuardedPresenter::showState(const BreakSnapshot &breaks)
{
    try {
        m_presenter.showState(breaks);
    } catch (...) {
        // Only the look; the state has changed either way.
    }
}

bool GuardedPresenter::openAlert(const AlertRequest &request)
{
    try {
        m_presenter.openAlert(request);
        return true;
    } catch (...) {
        return false;
    }
}

void GuardedPresenter::headsUp(const BreakSnapshot &breaks)
{
    try {
        m_presenter.headsUp(breaks);
    } catch (...) {
        // A notice that cannot show leaves the break as it was: it comes at zero.
    }
}

void GuardedPresenter::closeHeadsUp()
{
    try {
        m_presenter.closeHeadsUp();
    } catch (...) {
        // Only the notice; the engine has moved on either way.
    }
}
