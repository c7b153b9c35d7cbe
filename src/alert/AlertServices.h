#pragma once

#include "alert/AlertSound.h"

#include <QString>
#include <QtGlobal>

#include <functional>

// What the alert window needs from the rest of the program. Every member may be left
// empty; the window then skips that step.
struct AlertServices {
    // The raw stored value of a key of the settings ("Alert", "Sound"); empty when missing.
    std::function<QString(const QString &key)> readSetting;
    std::function<void(const QString &line)> addLogLine;
    AlertSoundOutputs sound;
    std::function<void()> bringStatusWindowForward;
    // Asks the window manager to offer only moving for the native window.
    std::function<void(quintptr window)> allowMoveOnly;
    // Runs once when the window closes: the engine restarts the work period and ticks
    // again if it is enabled.
    std::function<void()> alertClosed;
    // Runs when "Start Working" ends the alert, just before alertClosed.
    std::function<void()> startWorking;
};
