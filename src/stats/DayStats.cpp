/*
 * Adds up figures per day: merge() finds or creates each day's entry through dayEntry() and sums
 * into it with add(), so a batch stays sorted with one entry per day.
 */
#include "stats/DayStats.h"

#include <algorithm>

void DayStats::add(const DayStats &o)
{
    activeMinutes += o.activeMinutes;
    idleBreaks += o.idleBreaks;
    alertsShown += o.alertsShown;
    alertsStartWorking += o.alertsStartWorking;
    alertOpenSeconds += o.alertOpenSeconds;
    postpones += o.postpones;
    heldBreaks += o.heldBreaks;
    pausedSeconds += o.pausedSeconds;
    sleepSeconds += o.sleepSeconds;
    // A stretch is one unbroken run, so the larger value stands: 3000 and 1200 give 3000.
    longestStretchSeconds = std::max(longestStretchSeconds, o.longestStretchSeconds);
}

bool DayStats::isEmpty() const
{
    // Comparing with a blank entry of the same day covers every field, because operator== is
    // defaulted.
    DayStats zero;
    zero.day = day;
    return *this == zero;
}

DayStats &StatsBatch::dayEntry(const QDate &day)
{
    // The search needs the days sorted; with the 3rd and 7th present, the 5th goes in before the
    // 7th.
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
