#pragma once

#include <QtGlobal>

// The settings' defaults, in one place. Header only and free of the settings
// library, so the break engine below the settings' users can start from the same
// values the file reader falls back to.
namespace Settings {

// Work period and idle limit in minutes.
inline constexpr int DefaultMinutes = 20;
inline constexpr int DefaultIdleMinutes = 3;
// LED segments lit and unlit, as stored colours.
inline constexpr quint32 DefaultSegmentOn = 0x00E5E5D5;
inline constexpr quint32 DefaultSegmentOff = 0x00050505;
// Status window size at 96 dpi: the caller scales it when the key is absent and uses
// it unscaled when the key holds something that is not a number.
inline constexpr int DefaultHeight = 85;
inline constexpr int DefaultWidth = 265;
// Left and Top holding something that is not a number.
inline constexpr int DefaultPosition = 0;
// Stored places are clamped to +-MaxCoordinate and sizes to 0..MaxCoordinate: the
// range window systems keep coordinates in, far from where sums could overflow.
inline constexpr int MaxCoordinate = 32767;
// "5 more minutes" in a row on the alert; 0 turns it off.
inline constexpr int DefaultPostponeLimit = 2;
inline constexpr int MaxPostponeLimit = 9;
// Seconds of heads-up before a break; 0 turns it off.
inline constexpr int DefaultHeadsUpSeconds = 30;
inline constexpr int MaxHeadsUpSeconds = 300;
// Short breaks: minutes of work between them (0 turns them off), and their length.
inline constexpr int DefaultShortBreakMinutes = 0;
inline constexpr int MaxShortBreakMinutes = 120;
inline constexpr int DefaultShortBreakSeconds = 20;
inline constexpr int MinShortBreakSeconds = 5;
inline constexpr int MaxShortBreakSeconds = 300;

} // namespace Settings
