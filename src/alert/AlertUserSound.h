#pragma once

#include "alert/AlertSound.h"

#include <QString>

#include <functional>

// The alert's sound: started once the countdown says so, from the "Sound" setting
// as stored; the user's own file stops when the user turns back to work.
class AlertUserSound {
public:
    // setting: the stored "Sound" value; may be empty (then the built-in choice).
    AlertUserSound(std::function<QString()> setting, AlertSoundOutputs outputs)
        : m_setting(std::move(setting)), m_outputs(std::move(outputs))
    {
    }

    void start();
    // Stops the user's file if it still plays; the program's own chime plays to its end.
    void stopUserSound();

private:
    std::function<QString()> m_setting;
    AlertSoundOutputs m_outputs;
};
