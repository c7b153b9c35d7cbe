/*
 * Passes saved settings on to the running program, so that they count without a restart. Colours,
 * size and snapping reach the status window as arguments, and durations go to the engine. The
 * quiet-time and short-break values are read from the settings instead, which must therefore hold
 * the new values by then.
 */
#include "app/ui/SettingsSaveEffects.h"

#include "engine/BreakControl.h"
#include "engine/QuietTimes.h"
#include "engine/ShortBreakSchedule.h"
#include "settings/Settings.h"
#include "status/TForm2.h"
#include "ui/StoredColor.h"

void SettingsSaveEffects::applyLedColors(quint32 on, quint32 off)
{
    m_window.setLedColors(colorFromStoredValue(on, m_window.palette()), colorFromStoredValue(off, m_window.palette()));
}

int SettingsSaveEffects::statusWindowHeight() const
{
    return m_window.height();
}

int SettingsSaveEffects::idleRowWindowHeight() const
{
    return m_window.ScaleDimension(100);
}

void SettingsSaveEffects::setStatusWindowHeight(int height)
{
    m_window.resize(m_window.width(), height);
}

void SettingsSaveEffects::setScreenSnap(bool on)
{
    m_window.setScreenSnap(on);
}

void SettingsSaveEffects::applyDurations(int workMinutes, int idleMinutes)
{
    // Durations go first, so that the new lengths are in place when the work period is reset.
    m_engine.setDurations(workMinutes, idleMinutes);
    m_engine.ResetWorkPeriod();
}

void SettingsSaveEffects::refreshStatusWindow()
{
    // The minutes come from the engine, so a newly saved work length has to go through
    // applyDurations before this call.
    m_window.SaatSifirla(m_engine.snapshot().workPeriodMinutes);
    m_window.show();
}

void SettingsSaveEffects::applyQuietTimes()
{
    m_engine.setPostponeLimit(Settings::postponeLimit(m_settings));
    m_engine.setHeadsUpSeconds(Settings::headsUpSeconds(m_settings));
    if (m_shortBreaks) {
        m_shortBreaks->setLengthSeconds(Settings::shortBreakSeconds(m_settings));
        m_shortBreaks->setEveryMinutes(Settings::shortBreakMinutes(m_settings));
    }
    if (m_quiet)
        m_quiet->setChoices({Settings::holdForDoNotDisturb(m_settings), Settings::holdForFullScreen(m_settings),
                             programNames(Settings::holdForPrograms(m_settings))});
}
