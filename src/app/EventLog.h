#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// The plain-text event log: every line kept in memory for the whole run, and the
// whole list written back to the file at each new line.
class EventLog {
public:
    using Now = std::function<QDateTime()>;

    explicit EventLog(QString fileName, Now now = &QDateTime::currentDateTime);

    // Replaces the lines with those of the file (any byte-order mark honoured).
    // A missing or unreadable file leaves the log empty; nothing is reported.
    void load();

    // Appends "<local date and time>> message" and rewrites the file atomically.
    // A failed write is ignored (the line stays in memory and the old file stays
    // intact); it returns false so callers and tests can see it.
    bool AddLogLine(const QString &message);

    const QStringList &lines() const { return m_lines; }
    const QString &fileName() const { return m_fileName; }

    // The user's short date, a blank and the long time, without a time-zone name.
    static QString timestamp(const QDateTime &when);

private:
    QString m_fileName;
    Now m_now;
    QStringList m_lines;
};
