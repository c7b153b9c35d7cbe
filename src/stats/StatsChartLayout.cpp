/*
 * Turns day figures into pixel positions inside a given plot. The constructor fixes both scales
 * from the largest figures, and the other methods derive from them and from column(). Nothing
 * changes afterwards, so new days or a new size need a new object.
 */
#include "stats/StatsChartLayout.h"

#include <algorithm>

StatsChartLayout::StatsChartLayout(QList<DayStats> days, const QRect &plot) : m_days(std::move(days)), m_plot(plot)
{
    // 121 active minutes give (121 + 59) / 60 = 3 hours, a scale of 180. Both scales stay at least
    // 1, as they are divisors later.
    qint64 most = 0, breaks = 0;
    for (const DayStats &d : m_days) {
        most = std::max(most, d.activeMinutes);
        breaks = std::max(breaks, d.breaksTaken);
    }
    // Whole hours, at least one; a day has at most 24 of them.
    m_scaleMinutes = std::clamp<qint64>((most + 59) / 60, 1, 24) * 60;
    m_scaleBreaks = std::max<qint64>(1, breaks);
}

QRect StatsChartLayout::column(int i) const
{
    const int n = std::max(1, count());
    // Neighbours share an edge formula, so no gaps arise: 100 pixels for 7 days start at 0, 14,
    // 28, 42, 57.
    const int left = m_plot.left() + int(qint64(m_plot.width()) * i / n);
    const int right = m_plot.left() + int(qint64(m_plot.width()) * (i + 1) / n);
    return QRect(left, m_plot.top(), right - left, m_plot.height());
}

int StatsChartLayout::yForMinutes(qint64 minutes) const
{
    const qint64 m = std::clamp<qint64>(minutes, 0, m_scaleMinutes);
    // Zero minutes land one row below the plot, which gives bar() a height of 0.
    return m_plot.bottom() + 1 - int(qint64(m_plot.height()) * m / m_scaleMinutes);
}

QRect StatsChartLayout::bar(int i) const
{
    const QRect c = column(i);
    const int margin = std::max(1, c.width() / 5);
    const int top = yForMinutes(m_days[i].activeMinutes);
    return QRect(QPoint(c.left() + margin, top), QPoint(c.right() - margin, m_plot.bottom()));
}

QPoint StatsChartLayout::breakMark(int i) const
{
    const QRect c = column(i);
    const qint64 b = std::min(m_days[i].breaksTaken, m_scaleBreaks);
    // The marks keep off the very top and bottom so that they stay whole.
    const int room = std::max(0, m_plot.height() - 12);
    // With a height of 112 and a scale of 4, 2 breaks sit 6 + 50 pixels above the bottom row.
    return QPoint(c.center().x(), m_plot.bottom() - 6 - int(qint64(room) * b / m_scaleBreaks));
}

int StatsChartLayout::dayAt(const QPoint &point) const
{
    if (point.x() < m_plot.left() || point.x() > m_plot.right())
        return -1;
    // Only x counts, so the day texts below the plot belong to their column too.
    for (int i = 0; i < count(); ++i) {
        const QRect c = column(i);
        if (point.x() >= c.left() && point.x() <= c.right())
            return i;
    }
    return -1;
}

int StatsChartLayout::hourStep() const
{
    const qint64 hours = m_scaleMinutes / 60;
    // These steps keep the grid to at most seven lines, as with 6, 12 or 24 hours.
    return hours <= 6 ? 1 : hours <= 12 ? 2 : 4;
}
