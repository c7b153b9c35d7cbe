/*
 * Keeps the settings file's section name, keys and fixed values as shared constants, so that code
 * reading a setting and code writing it use one spelling. The strings are what stands on disk:
 * once one is changed, an entry stored under the old text is no longer found by it.
 */
#pragma once

#include <QString>

// The settings file's one section and its keys, named in one place.
namespace SettingsKeys {

inline const QString Section = QStringLiteral("Settings");

inline const QString Minutes = QStringLiteral("Minutes");
inline const QString IdleMinutes = QStringLiteral("IdleMinutes");
// A C++ name cannot begin with a digit, so the constant drops the 7 that the stored key has.
inline const QString SegmentOn = QStringLiteral("7SegmentOn");
inline const QString SegmentOff = QStringLiteral("7SegmentOff");
// SoundField::play compares the field's text with NoSound below exactly, so that constant must
// stay the text a blank field is given.
inline const QString Sound = QStringLiteral("Sound");
inline const QString Alert = QStringLiteral("Alert");
inline const QString ShowIdleTime = QStringLiteral("ShowIdleTime");
inline const QString ScreenSnap = QStringLiteral("ScreenSnap");
inline const QString TrayNotifications = QStringLiteral("TrayNotifications");
inline const QString StayOnTop = QStringLiteral("StayOnTop");
inline const QString Height = QStringLiteral("Height");
inline const QString Width = QStringLiteral("Width");
inline const QString Left = QStringLiteral("Left");
inline const QString Top = QStringLiteral("Top");
inline const QString LanguageFile = QStringLiteral("LanguageFile");
inline const QString PausedUntil = QStringLiteral("PausedUntil");
inline const QString PostponeLimit = QStringLiteral("PostponeLimit");
inline const QString HoldForDoNotDisturb = QStringLiteral("HoldForDoNotDisturb");
inline const QString HoldForFullScreen = QStringLiteral("HoldForFullScreen");
inline const QString HoldForPrograms = QStringLiteral("HoldForPrograms");
inline const QString BreakIdeas = QStringLiteral("BreakIdeas");
// This is the key; the other AlertScreen constants are its values.
inline const QString AlertScreenKey = QStringLiteral("AlertScreen");
inline const QString HeadsUpSeconds = QStringLiteral("HeadsUpSeconds");
inline const QString ShortBreakMinutes = QStringLiteral("ShortBreakMinutes");
inline const QString ShortBreakSeconds = QStringLiteral("ShortBreakSeconds");

// Switch texts as stored.
inline const QString On = QStringLiteral("ON");
// QString compares case-sensitively, so "off" does not equal this.
inline const QString Off = QStringLiteral("OFF");
// AlertScreen's values.
inline const QString AlertScreenPointer = QStringLiteral("pointer");
inline const QString AlertScreenPrimary = QStringLiteral("primary");
inline const QString AlertScreenAll = QStringLiteral("all");
// The Sound value that means no sound at all.
inline const QString NoSound = QStringLiteral("[No Sound]");

} // namespace SettingsKeys
