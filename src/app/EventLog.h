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

    // Replaces the lines with those of the file (any byte-order mark honoured; each
    // line decoded on its own). A missing file leaves the log empty. A file that is
    // there but cannot be read (no right to, not a regular file, too large) also
    // leaves it empty, is reported once on stderr and is never written this run.
    // A log grown past the reading cap is moved aside to movedAsideName() (which
    // replaces an older one) and a new log begun whose first line says so.
    void load();

    // "Tolvane.1.log" beside "Tolvane.log".
    QString movedAsideName() const;

    // Appends "<local date and time>> message" and rewrites the file atomically.
    // A failed write is ignored (the line stays in memory and the old file stays
    // intact); it returns false so callers and tests can see it.
    bool AddLogLine(const QString &message);

    const QStringList &lines() const { return m_lines; }
    const QString &fileName() const { return m_fileName; }

    // The user's short date, a blank and the long time, without a time-zone name.
    static QString timestamp(const QDateTime &when);

private:
    bool moveAsideWhenTooLarge();

    QString m_fileName{};
    Now m_now{};
    QStringList m_lines{};
    bool m_unreadable = false;
};
