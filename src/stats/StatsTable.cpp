/*
 * Turns a list of days into what is shown and copied: runs of consecutive days with the gaps
 * filled, CSV text and hours with minutes.
 */
#include "stats/StatsTable.h"

#include <QStringList>

// With last on the 15th and count 14, back runs from 13 to 0 and gives the 2nd to the 15th; a
// count of 0 gives an empty list.
QList<DayStats> StatsTable::lastDays(const QList<DayStats> &days, const QDate &last, int count)
{
    QList<DayStats> out;
    for (int back = count - 1; back >= 0; --back)
        out.append(dayOf(days, last.addDays(-back)));
    return out;
}

DayStats StatsTable::dayOf(const QList<DayStats> &days, const QDate &day)
{
    for (const DayStats &d : days) {
        if (d.day == day)
            return d;
    }
    DayStats none;
    none.day = day;
    return none;
}

QString StatsTable::csv(const QList<DayStats> &days)
{
    QString text = QStringLiteral("date,active_minutes,idle_breaks,alerts_shown,alerts_start_working,"
                                  "alert_open_seconds,postpones,held_breaks,paused_seconds,sleep_seconds,"
                                  "longest_stretch_seconds\n");
    for (const DayStats &d : days) {
        // Has to keep the order of the header line above.
        const QList<qint64> values{d.activeMinutes,  d.idleBreaks, d.alertsShown,   d.alertsStartWorking,
                                   d.alertOpenSeconds, d.postpones, d.heldBreaks,   d.pausedSeconds,
                                   d.sleepSeconds,   d.longestStretchSeconds};
        text += d.day.toString(Qt::ISODate);
        for (qint64 v : values)
            text += u',' + QString::number(v);
        text += u'\n';
    }
    return text;
}

QString StatsTable::hoursMinutes(qint64 minutes)
{
    // Negative input shows as "0:00". Hours do not wrap at a day: 1500 minutes give "25:00".
    const qint64 m = std::max<qint64>(0, minutes);
    return QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
}
