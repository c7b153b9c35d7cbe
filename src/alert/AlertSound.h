#pragma once

#include <QString>

#include <functional>

class AlertSoundPlayer;

// Where the alert sound can go.
struct AlertSoundOutputs {
    AlertSoundPlayer *mediaPlayer = nullptr;   // user-chosen files; Start Working stops it
    AlertSoundPlayer *defaultPlayer = nullptr; // the default file; always plays to its end
    QString defaultSoundFile;                  // full path of the program's own chime
    std::function<void()> beep;                // the system's default beep
};

enum class AlertSoundChoice { Silent, ChosenFile, DefaultFile, Beep };

// Blanks in the sense of the settings file: every character up to and including space.
QString trimBlanks(const QString &text);

// Plays the alert sound for the stored "Sound" value and says what it did; the
// no-sound value (SettingsKeys::NoSound, compared case-sensitively) plays nothing. Never throws:
// any failure of a player ends in the beep, so the alert is never held up.
AlertSoundChoice playAlertSound(const QString &soundSetting, const AlertSoundOutputs &outputs);
