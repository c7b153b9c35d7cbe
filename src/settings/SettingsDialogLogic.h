#pragma once

#include "core/Translator.h"

#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "settings/SettingsDefaults.h"

#include <QString>
#include <functional>

// The rules of the settings dialog that need no window: what it shows when it opens,
// how its fields correct themselves, and what Save writes and does, in order.
namespace SettingsDialog {

inline constexpr int MinMinutes = 1;
inline constexpr int MaxMinutes = 999;

// A spin edit's value from its text: kept within 1..999, and anything that is not a
// number counts as the minimum.
int spinValue(const QString &text);

// The idle spin edit is marked when the work period is shorter than the idle limit.
bool idleWarning(int workMinutes, int idleMinutes);

// The sound field as it must read after an edit: blank becomes "[No Sound]".
QString soundFieldText(const QString &text);

// Whether the sound field names an existing file; "[No Sound]" never does.
bool soundFileExists(const QString &text);

// Everything the dialog edits, as it goes into the settings file.
struct Values {
    quint32 ledOn = 0;
    quint32 ledOff = 0;
    int workMinutes = Settings::DefaultMinutes;
    int idleMinutes = Settings::DefaultIdleMinutes;
    QString sound{};
    QString alert{};
    bool showIdleTime = false;
    bool screenSnap = false;
    bool trayNotifications = true;
    int postponeLimit = Settings::DefaultPostponeLimit;
    bool holdForDoNotDisturb = true;
    bool holdForFullScreen = true;
    QString holdForPrograms{};
    int headsUpSeconds = Settings::DefaultHeadsUpSeconds;
    bool breakIdeas = true;
    Settings::AlertScreen alertScreen = Settings::AlertScreen::Pointer;
    int shortBreakMinutes = Settings::DefaultShortBreakMinutes;
    int shortBreakSeconds = Settings::DefaultShortBreakSeconds;
};

// What the dialog shows when it opens. The durations and LED colours are the running
// program's (not the file's); the rest comes from the file with each key's own rule.
// A blank sound is the program's own "break.wav", an empty alert the translation of
// "BREAK TIME !", the alert's own built-in text.
Values initialValues(const IniFile &file, int workMinutes, int idleMinutes, quint32 ledOn, quint32 ledOff,
                     const QString &programFolder, const Translator &translate);

// What Save changes in the running program besides the file.
class SaveEffects {
public:
    virtual ~SaveEffects() = default;
    virtual void applyLedColors(quint32 on, quint32 off) = 0;
    virtual int statusWindowHeight() const = 0;
    // The status window's height that leaves room for the idle row.
    virtual int idleRowWindowHeight() const = 0;
    virtual void setStatusWindowHeight(int height) = 0;
    virtual void setScreenSnap(bool on) = 0;
    // New durations, the work period started again from full; the idle count and the
    // enabled or paused state stay as they are.
    virtual void applyDurations(int workMinutes, int idleMinutes) = 0;
    // The status window laid out for the new values and shown.
    virtual void refreshStatusWindow() = 0;
    // The alert's postpone limit, the heads-up before a break, the short breaks and
    // what holds breaks, as the file now says.
    virtual void applyQuietTimes() = 0;
};

// Writes the values and applies them. A switch or choice whose stored text the
// program does not know reads as its default and stays as written while the user
// keeps that default. A write that fails throws TolvaneError and
// stops Save there: the writes before it stay, nothing after it happens.
void save(IniFile &file, const Values &values, SaveEffects &effects);

} // namespace SettingsDialog
