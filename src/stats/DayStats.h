#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

// a + b for counts, held at the largest value instead of wrapping.
qint64 addCounts(qint64 a, qint64 b);

// One local day's figures. Counts are events, times are seconds except the active
// time, which counts the minutes of the clock in which the user was seen.
// Test alerts are in none of them.
struct DayStats {
    QDate day;
    qint64 activeMinutes = 0;
    qint64 breaksDue = 0;      // work periods that ran out (the alert back after a put-off is the same one)
    qint64 breaksTaken = 0;    // idle pauses that reached the idle time, with the alert open or not
    qint64 breaksSkipped = 0;  // alerts of a break due closed before the user was away for the idle time
    qint64 postpones = 0;
    qint64 heldBreaks = 0;
    qint64 shortBreaksDue = 0;
    qint64 shortBreaksTaken = 0;
    qint64 alertsShown = 0;
    qint64 alertsStartWorking = 0;  // alerts ended with "Start Working"
    qint64 alertOpenSeconds = 0;    // how long the closed alerts were open, together
    qint64 pausedSeconds = 0;
    qint64 sleepSeconds = 0;
    qint64 longestStretchSeconds = 0; // the longest work without a break

    // Adds other's figures to these: sums, held at the largest count rather than
    // wrapped, and the larger longest stretch.
    void add(const DayStats &other);
    bool isEmpty() const;
    friend bool operator==(const DayStats &, const DayStats &) = default;
};

// Every figure of a day, in the order they are copied: the file's column (also the
// name between program and helper) and the name in the copied table.
struct DayField {
    const char *column;
    const char *csvName;
    qint64 DayStats::*member;
};
// Files before the breaks due kept the breaks taken as idle_breaks; the name stays.
inline constexpr std::array<DayField, 14> DayFields{{
    {"active_minutes", "active_minutes", &DayStats::activeMinutes},
    {"breaks_due", "breaks_due", &DayStats::breaksDue},
    {"idle_breaks", "breaks_taken", &DayStats::breaksTaken},
    {"breaks_skipped", "breaks_skipped", &DayStats::breaksSkipped},
    {"postpones", "postponed", &DayStats::postpones},
    {"held_breaks", "held", &DayStats::heldBreaks},
    {"short_breaks_due", "short_breaks_due", &DayStats::shortBreaksDue},
    {"short_breaks_taken", "short_breaks_taken", &DayStats::shortBreaksTaken},
    {"alerts_shown", "alerts_shown", &DayStats::alertsShown},
    {"alerts_start_working", "alerts_start_working", &DayStats::alertsStartWorking},
    {"alert_open_seconds", "alert_open_seconds", &DayStats::alertOpenSeconds},
    {"paused_seconds", "paused_seconds", &DayStats::pausedSeconds},
    {"sleep_seconds", "sleep_seconds", &DayStats::sleepSeconds},
    {"longest_stretch_seconds", "longest_stretch_seconds", &DayStats::longestStretchSeconds},
}};

// One alert, for the day it was shown on.
struct AlertRecord {
    qint64 shownAt = 0;     // seconds since the epoch
    QDate day;              // the local day it was shown on
    qint64 openSeconds = 0;
    bool startWorking = false;
    friend bool operator==(const AlertRecord &, const AlertRecord &) = default;
};

// What is recorded but not yet in the file: additions per day and new alerts.
struct StatsBatch {
    QList<DayStats> days; // at most one per day, oldest first
    QList<AlertRecord> alerts;
    // When set, the file takes this batch once however often it is sent: a helper
    // that wrote it but died before answering leaves it unknown whether it is in.
    QString id;

    bool isEmpty() const { return days.isEmpty() && alerts.isEmpty(); }
    // Adds other into this batch, day by day.
    void merge(const StatsBatch &other);
    // The additions for day, or nullptr.
    const DayStats *find(const QDate &day) const;
    DayStats &dayEntry(const QDate &day);
};
