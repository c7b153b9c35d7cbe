#pragma once

#include "engine/BreakSnapshot.h"

// The engine's calls to what the user sees. What the presenter throws stops only
// the showing: the engine's own state has changed either way.
class GuardedPresenter {
public:
    explicit GuardedPresenter(BreakPresenter &presenter) : m_presenter(presenter) {}

    void showTick(const BreakSnapshot &breaks);
    void showState(const BreakSnapshot &breaks);
    // False when the alert could not be opened.
    bool openAlert(const AlertRequest &request);
    void headsUp(const BreakSnapshot &breaks);
    void closeHeadsUp();

private:
    BreakPresenter &m_presenter;
};
