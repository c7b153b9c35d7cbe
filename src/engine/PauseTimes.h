#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace PauseTimes {

// The longest pause that can be asked for in minutes: a day.
inline constexpr int MaxMinutes = 1440;

// Where a pause of `minutes` that starts at `now` ends; 0 means the next local midnight.
QDateTime end(const QDateTime &now, int minutes);

// A stored pause end read back at start-up. Only one that lies ahead and no further
// than the longest pause can reach is kept: a hand-edited far date must not switch
// the breaks off for good.
std::optional<QDateTime> restorable(const std::optional<QDateTime> &stored, const QDateTime &now);

// The time of day a pause ends, as the tooltip and the status window show it ("14:30").
QString timeText(const QDateTime &until);

std::chrono::system_clock::time_point toTimePoint(const QDateTime &at);
QDateTime fromTimePoint(std::chrono::system_clock::time_point at);

} // namespace PauseTimes
