#pragma once

#include "stats/StatsWire.h"

// The statistics file: SQLite through Qt Sql, write-ahead journal, schema version in
// the file's user_version. Linked only into the statistics helper, the tests and the
// benchmarks: the program in the tray never loads the database libraries.
namespace StatsStore {

inline constexpr int SchemaVersion = 4;

// Opens the file (a new one when there is none), adds the request's figures in one
// transaction (a batch with an id only if the file does not hold it yet) and reads
// the days back if asked. A file that is damaged, not a database or cannot be
// written is renamed with the date beside itself and the work done in a new file;
// the reply's notice says so. A file another program holds for longer than a few
// seconds, and a folder where nothing can be written, leave the file as it is and
// the reply unsaved: the next write tries again.
StatsReply run(const StatsRequest &request);

// The name a set-aside file gets: "statistics.db" -> "statistics-2026-12-15-220501.db".
QString setAsideName(const QString &file, const QDateTime &when);

} // namespace StatsStore
