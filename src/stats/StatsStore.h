#pragma once

#include "stats/StatsWire.h"

// The statistics file: SQLite through Qt Sql, write-ahead journal, schema version in
// the file's user_version. Linked only into the statistics helper, the tests and the
// benchmarks: the program in the tray never loads the database libraries.
namespace StatsStore {

inline constexpr int SchemaVersion = 2;

// Opens the file (a new one when there is none), adds the request's figures in one
// transaction and reads the days back if asked. A file that is damaged, locked by
// another program or cannot be written is renamed with the date beside itself and
// the work done in a new file; the reply's notice says so. A folder where nothing
// can be written leaves the file as it is and the reply unsaved.
StatsReply run(const StatsRequest &request);

// The name a set-aside file gets: "statistics.db" -> "statistics-2026-12-15-220501.db".
QString setAsideName(const QString &file, const QDateTime &when);

} // namespace StatsStore
