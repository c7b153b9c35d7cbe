/*
 * Builds shifted or padded copies of a text, leaving the argument untouched.
 */
#include "status/TERD7TextScroll.h"

QString MovedLeft(const QString &text, bool loop)
{
    if (text.isEmpty())
        return text;
    if (!loop)
        return text.mid(1);
    return text.mid(1) + text.front();
}

QString MovedRight(const QString &text, bool loop)
{
    if (text.isEmpty())
        return text;
    const QChar front = loop ? text.back() : QChar(u' ');
    // "abc" becomes "cab" with loop and " ab" without it.
    return front + text.chopped(1);
}

QString paddedToWidth(const QString &text, int width)
{
    return text.size() < width ? text.leftJustified(width, QLatin1Char(' ')) : text;
}
