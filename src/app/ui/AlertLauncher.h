#pragma once

#include "alert/BreakIdeas.h"
#include "core/Translator.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

struct AlertRequest;
class AlertSoundPlayer;
class BreakControl;
class IniFile;
class TForm2;
class TForm4;

// The break alert's wiring: its two sound players, made on first use (the idle
// program needs neither), and what the alert window is handed.
class AlertLauncher {
public:
    // What the alert acts on; everything referenced outlives this.
    struct Parts {
        QString programFolder; // holds the program's own chime
        IniFile &settings;
        TForm2 &window;
        BreakControl &engine;
        std::function<void(const QString &line)> addLogLine;
        std::function<QString(const QString &text)> translate;
        // "Start Working" ends the alert (the statistics count it).
        std::function<void()> startWorking;
        // Whether the user is typing as the alert opens, and until it takes the keyboard.
        std::function<bool()> typing;
    };

    explicit AlertLauncher(Parts parts);
    ~AlertLauncher();

    // Opens a new alert window and returns at once; the window tells the engine how it closed.
    void openAlert(const AlertRequest &request);
    // The program ends: an alert still open closes now, telling the engine as a close would.
    void closeAlert();
    // The user's sound through the media player, as the alert plays it; throws
    // TolvaneError when it cannot be played.
    void PlaySound2(const QString &musicFile);
    // Stops what the media player plays, if it was ever made.
    void closeMediaPlayer();
    // The work area an alert or a heads-up opens in now, as AlertScreen says: the
    // pointer's monitor (also with "all", where the alert's buttons are), else the primary.
    QRect workArea() const;

private:
    // AlertScreen=all: plain windows with the alert's text on the monitors it is not on.
    void coverOtherMonitors();
    AlertSoundPlayer &mediaPlayer();
    AlertSoundPlayer &defaultSoundPlayer();

    Parts m_parts;
    QPointer<TForm4> m_form; // the open alert, if any
    std::unique_ptr<AlertSoundPlayer> m_mediaPlayer;   // the user's files; Start Working stops it
    std::unique_ptr<AlertSoundPlayer> m_defaultPlayer; // the program's own chime, always played to its end
    BreakIdeaPicker m_ideas; // remembers the last idea across alerts
};
