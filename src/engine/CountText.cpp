#include "engine/CountText.h"

QString countText(qint64 seconds)
{
    // Work on the magnitude as unsigned so that the most negative count has one too.
    const bool negative = seconds < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(seconds) : quint64(seconds);
    const QString minutes = QString::number(magnitude / 60).rightJustified(3, u'0');
    const QString secs = QString::number(magnitude % 60).rightJustified(2, u'0');
    return (negative ? QStringLiteral("-") : QString()) + minutes + u':' + secs;
}
