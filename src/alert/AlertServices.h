#pragma once

#include "alert/AlertSound.h"
#include "core/Translator.h"

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <functional>

// What the alert window needs from the rest of the program. Every member may be left
// empty; the window then skips that step.
struct AlertServices {
    // The alert's own text and the "Sound" setting as stored; empty when missing.
    // Either may throw: the window then keeps its built-in text or plays the default.
    std::function<QString()> alertText;
    std::function<QString()> soundSetting;
    // A short idea for the break, an English text the window translates; empty or
    // unset: the alert shows its text alone.
    std::function<QString()> breakIdea;
    // The interface language: the built-in texts ("BREAK TIME !", "Dismiss", "Start Working").
    std::function<QString(const QString &text)> translate;
    std::function<void(const QString &line)> addLogLine;
    AlertSoundOutputs sound;
    std::function<void()> bringStatusWindowForward;
    // The work area of the monitor the alert opens on, asked again for Dismiss's
    // corner. Empty, or giving an empty one: the screen the window is on, as a whole.
    std::function<QRect()> workArea;
    // True while the user types (a key held, or pressed a moment ago): the alert then
    // shows without taking the keyboard, and takes it once the keys have been quiet.
    // Empty: the keyboard is taken at once.
    std::function<bool()> typing;
    // Asks the window manager to offer only moving for the native window.
    std::function<void(quintptr window)> allowMoveOnly;
    // Runs once when the window closes: the engine restarts the work period and ticks
    // again if it is enabled.
    std::function<void()> alertClosed;
    // Runs when "Start Working" ends the alert, just before alertClosed.
    std::function<void()> startWorking;
    // Set when "5 more minutes" is offered: runs once, instead of alertClosed, when
    // the window closes through that button.
    std::function<void()> alertPostponed;
};
