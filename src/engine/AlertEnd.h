#pragma once

// How the alert window closed, as it tells the engine.
enum class AlertEnd {
    StartWorking,        // the break was taken
    DismissedThenClosed, // shrunk to the corner first, then closed: the break was taken too
    Postponed,           // "5 more minutes": the alert comes back
};
