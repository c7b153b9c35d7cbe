#pragma once

#include "settings/SettingsDialogLogic.h"

class BreakController;
class TForm2;

// What a Save in the settings dialog changes beyond the file: the status window's
// look, size and snapping, and the engine's durations.
class SettingsSaveEffects final : public SettingsDialog::SaveEffects {
public:
    SettingsSaveEffects(TForm2 &window, BreakController &engine) : m_window(window), m_engine(engine) {}

    void applyLedColors(quint32 on, quint32 off) override;
    int statusWindowHeight() const override;
    int idleRowWindowHeight() const override;
    void setStatusWindowHeight(int height) override;
    void setScreenSnap(bool on) override;
    void applyDurations(int workMinutes, int idleMinutes) override;
    void refreshStatusWindow() override;

private:
    TForm2 &m_window;
    BreakController &m_engine;
};
