#include "app/ui/StatusLine.h"

#include "app/TolvaneApp.h"
#include "engine/PauseTimes.h"
#include "engine/TrayToolTip.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "status/TForm2.h"

#include <QSystemTrayIcon>

StatusLine::StatusLine(TolvaneApp &app, BreakControl &engine, QSystemTrayIcon &tray)
    : m_app(app), m_engine(engine), m_tray(tray)
{
}

void StatusLine::show(const Translator &translate, TForm2 *window, bool stateChanged)
{
    const BreakSnapshot breaks = m_engine.snapshot();
    TrayStatus status;
    status.state = breaks.state;
    status.workCountdownSeconds = breaks.workCountdownSeconds;
    if (const auto until = breaks.pausedUntil)
        status.pausedUntil = PauseTimes::fromTimePoint(*until).toLocalTime().time();
    if (status.state == EngineState::AlertShown && m_app.filesOpen())
        status.alertText = m_app.settings().ReadString(SettingsKeys::Section, SettingsKeys::Alert, QString());
    status.hold = breaks.hold;
    const QString text = trayToolTip(status, translate);
    // The count changes the text once a minute; a state change that reads the same
    // (the first touch of the mouse) is nothing to announce.
    if (text == m_text)
        return;
    m_text = text;
    m_tray.setToolTip(text);
    if (window)
        window->setStatusText(text, stateChanged);
}
