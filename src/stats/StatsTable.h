#pragma once

#include "stats/DayStats.h"

#include <QString>

// The days as the window shows them and as they are copied.
namespace StatsTable {

// The days of the window's chart, today the last of them.
inline constexpr int ChartDays = 14;

// count days ending with last, one per day, days without figures as zeros.
QList<DayStats> lastDays(const QList<DayStats> &days, const QDate &last, int count);
// The days of the week's totals, today the last of them.
inline constexpr int WeekDays = 7;

// The figures of the count days ending with last added up (the longest stretch: the longest of them).
DayStats totals(const QList<DayStats> &days, const QDate &last, int count);
// The figures of day, zeros when it has none.
DayStats dayOf(const QList<DayStats> &days, const QDate &day);
// Comma-separated values with a header line naming every column, oldest day
// first, times in seconds except the active minutes.
QString csv(const QList<DayStats> &days);
// "3:05" for 185 minutes.
QString hoursMinutes(qint64 minutes);

} // namespace StatsTable
