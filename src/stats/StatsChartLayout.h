#pragma once

#include "stats/DayStats.h"

#include <QRect>

// Where the chart's parts go: a bar of active time per day over an hour scale, a
// mark for the breaks taken on a scale of their own, the day under each bar.
class StatsChartLayout {
public:
    // plot: the room for bars and marks; the day texts go below it.
    StatsChartLayout(QList<DayStats> days, const QRect &plot);

    int count() const { return int(m_days.size()); }
    const DayStats &day(int i) const { return m_days[i]; }
    // The column of day i: its bar, its mark and its text line up in it.
    QRect column(int i) const;
    QRect bar(int i) const;
    QPoint breakMark(int i) const;
    // The day under a point of the plot's columns, or -1.
    int dayAt(const QPoint &point) const;
    // Top of the hour scale, a whole number of hours, and its steps.
    qint64 scaleMinutes() const { return m_scaleMinutes; }
    int hourStep() const;
    int yForMinutes(qint64 minutes) const;
    qint64 scaleBreaks() const { return m_scaleBreaks; }

private:
    QList<DayStats> m_days;
    QRect m_plot;
    qint64 m_scaleMinutes = 60;
    qint64 m_scaleBreaks = 1;
};
