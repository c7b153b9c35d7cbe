// The tray tooltip and the status window's spoken summary: one line from the engine's state.
#include "app/ui/TAppForm.h"

#include "app/TolvaneApp.h"

#include "engine/PauseTimes.h"
#include "engine/TrayToolTip.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "status/TForm2.h"

void TAppForm::showStatusLine(bool stateChanged)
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
    const QString text = trayToolTip(status, m_language.translator());
    // The count changes the text once a minute; a state change that reads the same
    // (the first touch of the mouse) is nothing to announce.
    if (text == m_statusLine)
        return;
    m_statusLine = text;
    m_trayIcon.setToolTip(text);
    if (m_form2)
        m_form2->setStatusText(text, stateChanged);
}
