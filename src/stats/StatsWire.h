#pragma once

#include "stats/DayStats.h"

#include <QByteArray>
#include <QString>

// The messages between the program and its statistics helper: one JSON request on
// the helper's stdin, one JSON reply on its stdout.
inline constexpr const char *StatsHelperName = "tolvane-stats";
// Neither side reads more than this; a year of days is a few tens of kilobytes.
inline constexpr qsizetype MaxStatsMessageBytes = 8 * 1024 * 1024;

struct StatsRequest {
    QString file;      // the database
    StatsBatch add;    // added to the file first
    bool read = false; // then the days the file holds are sent back:
    QDate readFrom;    // those from this day on, every day when not valid
    // Batches sent before without an answer, added ahead of add, each once by its id.
    QList<StatsBatch> earlier;
};

struct StatsReply {
    bool saved = false;    // the additions are in the file (also when there were none)
    QString error;         // why not
    QString notice;        // something the user should hear of, such as a file set aside
    QList<DayStats> days;  // oldest first, when asked for
    bool helperFailed = false; // the helper could not be run or gave no answer (not sent)
    bool maybeSaved = false;   // ... after it had started: it may have written before it failed (not sent)
};

QByteArray encodeStatsRequest(const StatsRequest &request);
// False for anything that is not a well-formed request; figures are taken as they
// come, except that negative ones and impossible days are left out.
bool decodeStatsRequest(const QByteArray &bytes, StatsRequest &request);
QByteArray encodeStatsReply(const StatsReply &reply);
bool decodeStatsReply(const QByteArray &bytes, StatsReply &reply);
