#include "status/BreakView.h"

#include "engine/BreakSnapshot.h"
#include "engine/CountText.h"
#include "status/TForm2.h"

void showBreakCounts(TForm2 &window, const BreakSnapshot &breaks, bool showIdleTime)
{
    // Each label may fail on its own; the next tick tries again.
    try {
        window.setNextRestText(countText(breaks.workCountdownSeconds));
    } catch (...) {
    }
    if (!showIdleTime)
        return;
    try {
        window.setIdleTimeText(countText(breaks.idleSeconds));
    } catch (...) {
    }
}

void showBreakLook(TForm2 &window, const BreakSnapshot &breaks)
{
    window.setEngineEnabledLook(breaks.enabled);
}
