/*
 * Holds the log as a list of lines in memory and mirrors it to one file. load() has to come first:
 * it moves an oversized file aside, reads the old lines, or marks the file as unreadable.
 * AddLogLine() then adds a stamped line and writes the whole list again unless that mark is set.
 * Without load() before it, the first write would replace the old lines.
 */
#include "app/EventLog.h"

#include "core/TextFile.h"
#include "platform/UserNotice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// Drops the time-zone token ("t") from a locale time format, keeping quoted text.
QString withoutTimeZone(const QString &format)
{
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        // A doubled quote, which stands for a literal one, flips the flag twice and so changes
        // nothing.
        if (c == u'\'')
            quoted = !quoted;
        // "HH:mm:ss t" loses its t and keeps a trailing blank, which the trim at the end takes
        // off.
        if (!quoted && c == u't')
            continue;
        out.append(c);
    }
    return out.trimmed();
}

} // namespace

EventLog::EventLog(QString fileName, Now now) : m_fileName(std::move(fileName)), m_now(std::move(now)) {}

QString EventLog::timestamp(const QDateTime &when)
{
    const QLocale locale = QLocale::system();
    return locale.toString(when.date(), QLocale::ShortFormat) + u' '
         + locale.toString(when.time(), withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

QString EventLog::movedAsideName() const
{
    const QFileInfo info(m_fileName);
    const QString name = info.suffix().isEmpty()
                             ? QString(info.fileName() + QStringLiteral(".1"))
                             : QString(info.completeBaseName() + QStringLiteral(".1.") + info.suffix());
    return info.dir().filePath(name);
}

bool EventLog::moveAsideWhenTooLarge()
{
    const QFileInfo info(m_fileName);
    // A file exactly at the cap is still read.
    if (!info.isFile() || info.size() <= TextFile::MaxReadBytes)
        return false;
    // Renaming keeps every old line without reading or copying them.
    const QString aside = movedAsideName();
    // QFile::rename() does not overwrite, so the older copy has to go first. On failure load()
    // goes on with the file where it is.
    if (QFileInfo::exists(aside) && !QFile::remove(aside))
        return false;
    if (!QFile::rename(m_fileName, aside))
        return false;
    // Held in memory only; the new file appears with the next AddLogLine().
    m_lines.append(timestamp(m_now()) + QStringLiteral("> The log grew past %1 MiB and was moved to %2.")
                                            .arg(TextFile::MaxReadBytes / (1024 * 1024))
                                            .arg(QFileInfo(aside).fileName()));
    return true;
}

void EventLog::load()
{
    m_lines.clear();
    m_unreadable = false;
    if (moveAsideWhenTooLarge())
        return;
    QByteArray bytes;
    QString error;
    // A missing file fails here too but leaves the mark unset, so AddLogLine() can create it.
    // exists() follows links, hence the extra test for a dangling one.
    if (!TextFile::readAll(m_fileName, bytes, &error)) {
        // Rewriting a log we could not read would replace all of it with our few lines.
        m_unreadable = QFileInfo(m_fileName).exists() || QFileInfo(m_fileName).isSymLink();
        if (m_unreadable)
            userNotice({QStringLiteral("the event log %1 is left as it is and not written: %2"), {m_fileName, error}});
        return;
    }
    m_lines = TextFile::decodeLines(bytes);
}

bool EventLog::AddLogLine(const QString &message)
{
    m_lines.append(timestamp(m_now()) + QStringLiteral("> ") + message);
    if (m_unreadable)
        return false;
    QByteArray bytes;
    for (const QString &line : std::as_const(m_lines)) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return TextFile::writeAtomically(m_fileName, bytes);
}
