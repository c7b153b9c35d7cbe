#pragma once

#include "settings/IniFile.h"
#include "settings/SettingsDefaults.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Each key of the settings file with its own reading rule and default. Readers never
// throw; writers throw TolvaneError when the file cannot be written.
namespace Settings {

int minutes(const IniFile &file);
int idleMinutes(const IniFile &file);
// A stored text that is neither a colour name nor a number gives the default colour.
quint32 segmentOnColor(const IniFile &file);
quint32 segmentOffColor(const IniFile &file);

enum class SoundKind { ProgramDefault, Silent, File };
struct SoundChoice {
    SoundKind kind{SoundKind::ProgramDefault};
    QString path{}; // set for SoundKind::File
};
// Blank: the program's own sound; "[No Sound]": none; anything else: that file.
SoundChoice sound(const IniFile &file);
// The stored text as the settings dialog shows it (empty when blank or absent).
QString soundText(const IniFile &file);
// Empty when absent or empty: the caller then uses its own text.
QString alertText(const IniFile &file);

bool showIdleTime(const IniFile &file);      // any value with more than blanks is on
bool screenSnap(const IniFile &file);        // only "ON" is on
bool trayNotifications(const IniFile &file); // only "OFF" is off
bool stayOnTop(const IniFile &file);         // only "ON" is on

// Nothing when the key is absent; the unscaled default when present but not a
// number; clamped to the range above.
std::optional<int> height(const IniFile &file);
std::optional<int> width(const IniFile &file);
std::optional<int> left(const IniFile &file);
std::optional<int> top(const IniFile &file);

QString languageFile(const IniFile &file);
// The end of a timed pause, an ISO 8601 time; nothing when blank or unreadable.
std::optional<QDateTime> pausedUntil(const IniFile &file);
// Clamped to 0..MaxPostponeLimit; the default when absent or not a number.
int postponeLimit(const IniFile &file);
bool holdForDoNotDisturb(const IniFile &file); // only "OFF" is off
bool holdForFullScreen(const IniFile &file);   // only "OFF" is off
// Program names as the user wrote them, separated by commas.
QString holdForPrograms(const IniFile &file);
bool breakIdeas(const IniFile &file); // only "OFF" is off
// Which monitor the alert and the popups open on.
enum class AlertScreen { Pointer, Primary, All };
// "primary" and "all" as written; anything else is the pointer's monitor.
AlertScreen alertScreen(const IniFile &file);
// Clamped to 0..MaxHeadsUpSeconds; the default when absent or not a number.
int headsUpSeconds(const IniFile &file);
// Clamped to 0..MaxShortBreakMinutes and MinShortBreakSeconds..MaxShortBreakSeconds;
// the defaults when absent or not a number.
int shortBreakMinutes(const IniFile &file);
int shortBreakSeconds(const IniFile &file);

void setMinutes(IniFile &file, int minutes);
void setIdleMinutes(IniFile &file, int minutes);
void setSegmentOnColor(IniFile &file, quint32 color);
void setSegmentOffColor(IniFile &file, quint32 color);
void setSound(IniFile &file, const QString &text);
void setAlertText(IniFile &file, const QString &text);
void setShowIdleTime(IniFile &file, bool on);      // "ON" or empty
void setScreenSnap(IniFile &file, bool on);        // "ON" or empty
void setTrayNotifications(IniFile &file, bool on); // "ON" or "OFF"
void setStayOnTop(IniFile &file, bool on);         // "ON" or "OFF"
void setHeight(IniFile &file, int height);
void setWidth(IniFile &file, int width);
void setLeft(IniFile &file, int left);
void setTop(IniFile &file, int top);
void setLanguageFile(IniFile &file, const QString &fileName);
// Written in UTC to the second; blank when no pause is in force.
void setPausedUntil(IniFile &file, const std::optional<QDateTime> &until);
void setPostponeLimit(IniFile &file, int limit);
void setHoldForDoNotDisturb(IniFile &file, bool on); // "ON" or "OFF"
void setHoldForFullScreen(IniFile &file, bool on);   // "ON" or "OFF"
void setHoldForPrograms(IniFile &file, const QString &names);
void setHeadsUpSeconds(IniFile &file, int seconds);
void setBreakIdeas(IniFile &file, bool on); // "ON" or "OFF"
void setAlertScreen(IniFile &file, AlertScreen where); // "pointer", "primary" or "all"
void setShortBreakMinutes(IniFile &file, int minutes);
void setShortBreakSeconds(IniFile &file, int seconds);

// Reset to Defaults: the settings file at path goes. One already gone is fine; one
// that stays (it would come back after the restart) throws TolvaneError.
void removeFile(const QString &path);

} // namespace Settings
