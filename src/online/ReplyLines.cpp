/*
 * Cuts a reply into lines and reads the value out of a line holding one tagged value.
 */
#include "online/ReplyLines.h"

QStringList splitReplyLines(const QString &reply)
{
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < reply.size(); ++i) {
        const QChar c = reply[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(current);
            current.clear();
            // CR LF counts as one break, so "a\r\nb" gives two lines, while "a\n\nb" keeps its
            // empty middle line.
            if (c == u'\r' && i + 1 < reply.size() && reply[i + 1] == u'\n')
                ++i;
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

QString TagValue(const QString &line, const QString &name)
{
    if (line.isEmpty() || name.isEmpty())
        return QString();
    const QString lower = name.toLower();
    const QString open = u'<' + lower + u'>';
    const QString close = QStringLiteral("</") + lower + u'>';
    // Only name was lower-cased, so "<OK>1</OK>" does not match; "<ok>1</ok>" gives mid(4, 1),
    // "1".
    if (line.size() < open.size() + close.size() || !line.startsWith(open) || !line.endsWith(close))
        return QString();
    return line.mid(open.size(), line.size() - open.size() - close.size());
}
