#pragma once

#include "core/Translator.h"

#include <QObject>
#include <QString>

#include <functional>

class BreakControl;
class Clock;
class IniFile;
class QWidget;
class TrayMenu;

// The timed pause around the engine: the tray menu's "Pause for" choices start it,
// the status window's caption says until when, and the settings file keeps its end
// so that a restart goes on with it. While a break is held, the caption says why it waits.
class PauseView : public QObject {
    Q_OBJECT
public:
    PauseView(BreakControl &engine, const Clock &clock, TrayMenu &menu, QWidget &statusWindow,
              IniFile &settings, Translator translate, QObject *parent = nullptr);

    // Start-up: a stored pause that still lies ahead is taken up again.
    void restore();
    // Starts a pause of `minutes` from now (0: until the next local midnight).
    // False when the engine refuses it now (the alert is open).
    bool pauseFor(int minutes);

    // The caption while paused ("Paused until 14:30"); empty when not paused.
    QString pausedText() const;
    // What the tooltip and caption say: the pause, else why a break waits; empty otherwise.
    QString quietText() const;

private:
    void pausedUntilChanged();
    void showPause();

    BreakControl &m_engine;
    const Clock &m_clock;
    TrayMenu &m_menu;
    QWidget &m_statusWindow;
    IniFile &m_settings;
    Translator m_translate;
};
