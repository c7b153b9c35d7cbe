#include "app/EventLog.h"

#include "core/TextFile.h"

#include <QLocale>

namespace {

// Drops the time-zone token ("t") from a locale time format, keeping quoted text.
QString withoutTimeZone(const QString &format)
{
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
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

void EventLog::load()
{
    m_lines.clear();
    QByteArray bytes;
    if (!TextFile::readAll(m_fileName, bytes))
        return;
    m_lines = TextFile::splitLines(TextFile::decode(bytes));
}

bool EventLog::AddLogLine(const QString &message)
{
    m_lines.append(timestamp(m_now()) + QStringLiteral("> ") + message);
    QByteArray bytes;
    for (const QString &line : std::as_const(m_lines)) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return TextFile::writeAtomically(m_fileName, bytes);
}
