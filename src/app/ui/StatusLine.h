#pragma once

#include "core/Translator.h"

#include <QString>

class BreakControl;
class QSystemTrayIcon;
class TForm2;
class TolvaneApp;

// The tray's tooltip and the status window's spoken summary: one line from the
// engine's state, set only when it reads differently.
class StatusLine {
public:
    // Everything referenced outlives this.
    StatusLine(TolvaneApp &app, BreakControl &engine, QSystemTrayIcon &tray);

    // window may be null (not made yet); stateChanged: a screen reader announces it.
    void show(const Translator &translate, TForm2 *window, bool stateChanged);
    const QString &text() const { return m_text; }

private:
    TolvaneApp &m_app;
    BreakControl &m_engine;
    QSystemTrayIcon &m_tray;
    QString m_text;
};
