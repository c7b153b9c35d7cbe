#pragma once

#include "settings/SettingsDialogLogic.h"

class BreakControl;
class IniFile;
class QuietTimes;
class ShortBreakSchedule;
class TForm2;

// What a Save in the settings dialog changes beyond the file: the status window's
// look, size and snapping, and the engine's durations and quiet times.
class SettingsSaveEffects final : public SettingsDialog::SaveEffects {
public:
    // quiet may be null: breaks are then never held; shortBreaks may be null too.
    SettingsSaveEffects(TForm2 &window, BreakControl &engine, const IniFile &settings, QuietTimes *quiet,
                        ShortBreakSchedule *shortBreaks = nullptr)
        : m_window(window), m_engine(engine), m_settings(settings), m_quiet(quiet), m_shortBreaks(shortBreaks)
    {
    }

    void applyLedColors(quint32 on, quint32 off) override;
    int statusWindowHeight() const override;
    int idleRowWindowHeight() const override;
    void setStatusWindowHeight(int height) override;
    void setScreenSnap(bool on) override;
    void applyDurations(int workMinutes, int idleMinutes) override;
    void refreshStatusWindow() override;
    void applyQuietTimes() override;

private:
    TForm2 &m_window;
    BreakControl &m_engine;
    const IniFile &m_settings;
    QuietTimes *m_quiet = nullptr;
    ShortBreakSchedule *m_shortBreaks = nullptr;
};
