#pragma once

#include "core/Translator.h"

#include <QString>

#include <functional>
#include <memory>

class AlertSoundPlayer;
class BreakController;
class IniFile;
class TForm2;

// The break alert's wiring: its two sound players, made on first use (the idle
// program needs neither), and what the alert window is handed.
class AlertLauncher {
public:
    // What the alert acts on; everything referenced outlives this.
    struct Parts {
        QString programFolder; // holds the program's own chime
        IniFile &settings;
        TForm2 &window;
        BreakController &engine;
        std::function<void(const QString &line)> addLogLine;
        std::function<QString(const QString &text)> translate;
        // "Start Working" ends the alert (the statistics count it).
        std::function<void()> startWorking;
        // Whether the user is typing as the alert opens, and until it takes the keyboard.
        std::function<bool()> typing;
    };

    explicit AlertLauncher(Parts parts);
    ~AlertLauncher();

    // Opens a new alert window and returns once it has closed.
    void openAlert();
    // The user's sound through the media player, as the alert plays it; throws
    // TolvaneError when it cannot be played.
    void PlaySound2(const QString &musicFile);
    // Stops what the media player plays, if it was ever made.
    void closeMediaPlayer();

private:
    AlertSoundPlayer &mediaPlayer();
    AlertSoundPlayer &defaultSoundPlayer();

    Parts m_parts;
    std::unique_ptr<AlertSoundPlayer> m_mediaPlayer;   // the user's files; Start Working stops it
    std::unique_ptr<AlertSoundPlayer> m_defaultPlayer; // the program's own chime, always played to its end
};
