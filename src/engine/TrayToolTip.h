#pragma once

#include "engine/EngineState.h"
#include "engine/QuietTimes.h"
#include "core/Translator.h"

#include <QString>
#include <QTime>
#include <functional>
#include <optional>

// What the tray tooltip (and the status window's spoken summary) is made from.
struct TrayStatus {
    EngineState state = EngineState::Counting;
    qint64 workCountdownSeconds = 0;
    // Set while a pause runs out at a known time; empty for a pause without an end.
    std::optional<QTime> pausedUntil;
    QString alertText; // the break alert's text, empty for the built-in one
    HoldReason hold;   // why a held break waits
};

// One line that says where breaks stand: "Next break in 12 min", "Paused until 14:30",
// "Break waiting: …", "Breaks off". Minutes are rounded up, so the text changes once a
// minute and never says 0 while the count still runs. Texts go through translate.
QString trayToolTip(const TrayStatus &status, const Translator &translate);
