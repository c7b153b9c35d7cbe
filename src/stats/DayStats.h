#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

// a + b for counts, held at the largest value instead of wrapping.
qint64 addCounts(qint64 a, qint64 b);

// One local day's figures. Counts are events, times are seconds except the active
// time, which counts the minutes of the clock in which the user was seen.
struct DayStats {
    QDate day;
    qint64 activeMinutes = 0;
    qint64 idleBreaks = 0;          // idle pauses that reached the idle time
    qint64 alertsShown = 0;
    qint64 alertsStartWorking = 0;  // alerts ended with "Start Working"
    qint64 alertOpenSeconds = 0;    // how long the closed alerts were open, together
    qint64 postpones = 0;
    qint64 heldBreaks = 0;
    qint64 pausedSeconds = 0;
    qint64 sleepSeconds = 0;
    qint64 longestStretchSeconds = 0; // the longest work without a break

    // Adds other's figures to these: sums, held at the largest count rather than
    // wrapped, and the larger longest stretch.
    void add(const DayStats &other);
    bool isEmpty() const;
    friend bool operator==(const DayStats &, const DayStats &) = default;
};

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
