/*
 * Translates between typed settings and the texts kept under one section of the INI file. Getters
 * go through text, color, geometry or ReadInteger, and meet unusable content with a default, a
 * clamp or an empty result. Setters write their key through IniFile at once and let its
 * TolvaneError pass to the caller. Nothing is cached, so two getter calls can see different states
 * of the file if it changes in between.
 */
#include "settings/Settings.h"

#include "core/TolvaneError.h"
#include "settings/ColorCodec.h"
#include "settings/SettingsKeys.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace Settings {

namespace {

using namespace SettingsKeys;

QString text(const IniFile &file, const QString &key)
{
    // An absent key and an empty value both come back as an empty text, so callers of this helper
    // cannot tell them apart.
    return file.ReadString(Section, key, QString());
}

quint32 color(const IniFile &file, const QString &key, quint32 def)
{
    try {
        // The default goes in as text and is parsed like a stored colour, which covers an absent
        // key. An empty or misspelt value throws and ends in the catch below.
        return stringToColor(file.ReadString(Section, key, colorToString(def)));
    } catch (const TolvaneError &) {
        return def; // a hand-edited colour must not stop start-up
    }
}

std::optional<int> geometry(const IniFile &file, const QString &key, int def, int lowest, int highest)
{
    // Nothing means the key was never stored, which the caller can tell from a stored number. The
    // default therefore serves only a key whose value is no 32-bit integer: "abc" and
    // "99999999999" both give def.
    if (!file.ValueExists(Section, key))
        return std::nullopt;
    // A hand-edited value near the integer limits would overflow every sum made with it.
    return std::clamp(file.ReadInteger(Section, key, def), lowest, highest);
}

} // namespace

// This and idleMinutes return the stored number without a range, unlike the clamped getters
// further down.
int minutes(const IniFile &file) { return file.ReadInteger(Section, Minutes, DefaultMinutes); }
int idleMinutes(const IniFile &file) { return file.ReadInteger(Section, IdleMinutes, DefaultIdleMinutes); }
quint32 segmentOnColor(const IniFile &file) { return color(file, SegmentOn, DefaultSegmentOn); }
quint32 segmentOffColor(const IniFile &file) { return color(file, SegmentOff, DefaultSegmentOff); }

QString soundText(const IniFile &file) { return text(file, Sound); }

SoundChoice sound(const IniFile &file)
{
    const QString value = soundText(file);
    if (value.isEmpty())
        return {};
    // The comparison is exact, including letter case. Any other text is taken as a file, without a
    // look at whether it exists.
    if (value == NoSound)
        return {SoundKind::Silent, QString()};
    return {SoundKind::File, value};
}

QString alertText(const IniFile &file) { return text(file, Alert); }

// Blanks inside quotes count as blank too: the reader removes only the quotes.
bool showIdleTime(const IniFile &file) { return !text(file, ShowIdleTime).trimmed().isEmpty(); }
// The comparison decides what an unknown text means: with == On it counts as off, with != Off it
// counts as on. Changing the operator changes the setting for files that hold neither word.
bool screenSnap(const IniFile &file) { return text(file, ScreenSnap) == On; }
bool trayNotifications(const IniFile &file) { return text(file, TrayNotifications) != Off; }
bool stayOnTop(const IniFile &file) { return text(file, StayOnTop) == On; }

std::optional<int> height(const IniFile &file) { return geometry(file, Height, DefaultHeight, 0, MaxCoordinate); }
std::optional<int> width(const IniFile &file) { return geometry(file, Width, DefaultWidth, 0, MaxCoordinate); }
std::optional<int> left(const IniFile &file)
{
    // Positions may be negative, unlike sizes, because a monitor left of or above the primary one
    // has negative coordinates.
    return geometry(file, Left, DefaultPosition, -MaxCoordinate, MaxCoordinate);
}
std::optional<int> top(const IniFile &file) { return geometry(file, Top, DefaultPosition, -MaxCoordinate, MaxCoordinate); }

QString languageFile(const IniFile &file) { return text(file, LanguageFile); }

std::optional<QDateTime> pausedUntil(const IniFile &file)
{
    // An empty text is no valid time, so the value setPausedUntil writes for "not paused" comes
    // back as nothing, as does a damaged one. A time typed without a zone is read as local time.
    const QDateTime at = QDateTime::fromString(text(file, PausedUntil).trimmed(), Qt::ISODate);
    if (!at.isValid())
        return std::nullopt;
    return at;
}

int postponeLimit(const IniFile &file)
{
    // A text that is no number gives the default, while a number out of range moves to the nearest
    // bound: -5 becomes 0.
    return std::clamp(file.ReadInteger(Section, PostponeLimit, DefaultPostponeLimit), 0, MaxPostponeLimit);
}

bool holdForDoNotDisturb(const IniFile &file) { return text(file, HoldForDoNotDisturb) != Off; }
bool holdForFullScreen(const IniFile &file) { return text(file, HoldForFullScreen) != Off; }
QString holdForPrograms(const IniFile &file) { return text(file, HoldForPrograms); }
bool breakIdeas(const IniFile &file) { return text(file, BreakIdeas) != Off; }

AlertScreen alertScreen(const IniFile &file)
{
    const QString value = text(file, AlertScreenKey);
    if (value == AlertScreenPrimary)
        return AlertScreen::Primary;
    if (value == AlertScreenAll)
        return AlertScreen::All;
    // Also the answer for an absent key or an unknown word, so a misspelt choice still gives a
    // usable one.
    return AlertScreen::Pointer;
}

int headsUpSeconds(const IniFile &file)
{
    return std::clamp(file.ReadInteger(Section, HeadsUpSeconds, DefaultHeadsUpSeconds), 0, MaxHeadsUpSeconds);
}

int shortBreakMinutes(const IniFile &file)
{
    return std::clamp(file.ReadInteger(Section, ShortBreakMinutes, DefaultShortBreakMinutes), 0,
                      MaxShortBreakMinutes);
}

int shortBreakSeconds(const IniFile &file)
{
    // The lower bound is not 0 as in the getters above, because short breaks are switched off
    // through their minutes and the length need not express it.
    return std::clamp(file.ReadInteger(Section, ShortBreakSeconds, DefaultShortBreakSeconds), MinShortBreakSeconds,
                      MaxShortBreakSeconds);
}

// The setters check no range; where a getter clamps, a number out of range is corrected only when
// it is read.
void setMinutes(IniFile &file, int value) { file.WriteInteger(Section, Minutes, value); }
void setIdleMinutes(IniFile &file, int value) { file.WriteInteger(Section, IdleMinutes, value); }
void setSegmentOnColor(IniFile &file, quint32 value) { file.WriteString(Section, SegmentOn, colorToString(value)); }
void setSegmentOffColor(IniFile &file, quint32 value) { file.WriteString(Section, SegmentOff, colorToString(value)); }
void setSound(IniFile &file, const QString &value) { file.WriteString(Section, Sound, value); }
void setAlertText(IniFile &file, const QString &value) { file.WriteString(Section, Alert, value); }
// Off must be stored as an empty value, since showIdleTime takes any text that is not blank as on.
void setShowIdleTime(IniFile &file, bool on) { file.WriteString(Section, ShowIdleTime, on ? On : QString()); }
void setScreenSnap(IniFile &file, bool on) { file.WriteString(Section, ScreenSnap, on ? On : QString()); }
// Here Off has to be written out: trayNotifications counts everything but that word as on.
void setTrayNotifications(IniFile &file, bool on) { file.WriteString(Section, TrayNotifications, on ? On : Off); }
void setStayOnTop(IniFile &file, bool on) { file.WriteString(Section, StayOnTop, on ? On : Off); }
void setHeight(IniFile &file, int value) { file.WriteInteger(Section, Height, value); }
void setWidth(IniFile &file, int value) { file.WriteInteger(Section, Width, value); }
void setLeft(IniFile &file, int value) { file.WriteInteger(Section, Left, value); }
void setTop(IniFile &file, int value) { file.WriteInteger(Section, Top, value); }
void setLanguageFile(IniFile &file, const QString &value) { file.WriteString(Section, LanguageFile, value); }

void setPausedUntil(IniFile &file, const std::optional<QDateTime> &until)
{
    // UTC keeps the moment the same if the computer's time zone changes: 14:00:00 two hours ahead
    // of UTC is stored as 12:00:00Z. Fractions of a second are dropped by this format.
    file.WriteString(Section, PausedUntil, until ? until->toUTC().toString(Qt::ISODate) : QString());
}

void setPostponeLimit(IniFile &file, int limit) { file.WriteInteger(Section, PostponeLimit, limit); }
void setHoldForDoNotDisturb(IniFile &file, bool on) { file.WriteString(Section, HoldForDoNotDisturb, on ? On : Off); }
void setHoldForFullScreen(IniFile &file, bool on) { file.WriteString(Section, HoldForFullScreen, on ? On : Off); }
void setHoldForPrograms(IniFile &file, const QString &names) { file.WriteString(Section, HoldForPrograms, names); }
void setHeadsUpSeconds(IniFile &file, int seconds) { file.WriteInteger(Section, HeadsUpSeconds, seconds); }
void setBreakIdeas(IniFile &file, bool on) { file.WriteString(Section, BreakIdeas, on ? On : Off); }

void setAlertScreen(IniFile &file, AlertScreen where)
{
    // The words must be the ones alertScreen compares with, and Pointer is the remaining case in
    // both.
    const QString &text = where == AlertScreen::Primary ? AlertScreenPrimary
                        : where == AlertScreen::All     ? AlertScreenAll
                                                        : AlertScreenPointer;
    file.WriteString(Section, AlertScreenKey, text);
}
void setShortBreakMinutes(IniFile &file, int minutes) { file.WriteInteger(Section, ShortBreakMinutes, minutes); }
void setShortBreakSeconds(IniFile &file, int seconds) { file.WriteInteger(Section, ShortBreakSeconds, seconds); }

void removeFile(const QString &path)
{
    // remove also returns false for a file that is not there, which is no failure here; only a
    // file that still exists afterwards is one.
    if (!QFile::remove(path) && QFileInfo::exists(path))
        throw TolvaneError(QStringLiteral("Unable to write to %1"), {path});
}

} // namespace Settings
