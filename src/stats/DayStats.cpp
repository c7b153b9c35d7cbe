/*
 * Sums per-day counters and joins batches of them. merge() takes each incoming day to dayEntry(),
 * which finds it or inserts it in date order, and DayStats::add then combines the fields. days
 * must stay sorted, as dayEntry() finds its place by binary search.
 */
#include "stats/DayStats.h"

#include <algorithm>
#include <limits>

qint64 addCounts(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // A sum overflows only when both numbers have the same sign, so b's alone tells which limit
    // was passed.
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

void DayStats::add(const DayStats &o)
{
    for (const DayField &f : DayFields) {
        if (f.member == &DayStats::longestStretchSeconds)
            longestStretchSeconds = std::max(longestStretchSeconds, o.longestStretchSeconds);
        else
            this->*f.member = addCounts(this->*f.member, o.*f.member);
    }
}

bool DayStats::isEmpty() const
{
    DayStats zero;
    // With the same date on both sides, only the other fields decide.
    zero.day = day;
    return *this == zero;
}

DayStats &StatsBatch::dayEntry(const QDate &day)
{
    const auto at = std::lower_bound(days.begin(), days.end(), day,
                                     [](const DayStats &d, const QDate &wanted) { return d.day < wanted; });
    if (at != days.end() && at->day == day)
        return *at;
    DayStats fresh;
    fresh.day = day;
    return *days.insert(at, fresh);
}

const DayStats *StatsBatch::find(const QDate &day) const
{
    for (const DayStats &d : days) {
        if (d.day == day)
            return &d;
    }
    return nullptr;
}

void StatsBatch::merge(const StatsBatch &other)
{
    for (const DayStats &d : other.days)
        dayEntry(d.day).add(d);
    alerts += other.alerts;
}
