/*
 * Looks days up by date and builds gap-free runs, totals, CSV text and clock-like times from them;
 * lastDays rests on dayOf, and totals on lastDays.
 */
#include "stats/StatsTable.h"

#include <QStringList>

// Counts back from count - 1 to 0, so 3 days ending on the 15th give the 13th, 14th and 15th; a
// count of 0 gives none.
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
        // The first entry for a date wins; the list need not be sorted.
        if (d.day == day)
            return d;
    }
    DayStats none;
    none.day = day;
    return none;
}

QString StatsTable::csv(const QList<DayStats> &days)
{
    QString text = QStringLiteral("date");
    for (const DayField &f : DayFields)
        text += u',' + QLatin1String(f.csvName);
    text += u'\n';
    for (const DayStats &d : days) {
        text += d.day.toString(Qt::ISODate);
        for (const DayField &f : DayFields)
            text += u',' + QString::number(d.*f.member);
        text += u'\n';
    }
    return text;
}

DayStats StatsTable::totals(const QList<DayStats> &days, const QDate &last, int count)
{
    DayStats sum;
    sum.day = last;
    for (const DayStats &d : lastDays(days, last, count))
        sum.add(d);
    return sum;
}

QString StatsTable::hoursMinutes(qint64 minutes)
{
    const qint64 m = std::max<qint64>(0, minutes);
    return QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
}
