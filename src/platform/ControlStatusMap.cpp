#include "platform/ControlStatusMap.h"

namespace {

QString timeText(const QDateTime &at)
{
    if (!at.isValid())
        return QString();
    // Whole seconds stay as they always were; a fraction is kept.
    return at.toOffsetFromUtc(at.offsetFromUtc()).toString(at.time().msec() ? Qt::ISODateWithMs : Qt::ISODate);
}

QDateTime timeFromText(const QVariant &text)
{
    // ISODate reads the fraction too, and the whole seconds older copies sent.
    return QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
}

} // namespace

QVariantMap controlStatusToMap(const ControlStatus &s)
{
    return {
        {QStringLiteral("State"), s.state},
        {QStringLiteral("Enabled"), s.enabled},
        {QStringLiteral("CountdownRunning"), s.countdownRunning},
        {QStringLiteral("NextBreakAt"), timeText(s.nextBreakAt)},
        {QStringLiteral("WorkSecondsLeft"), s.workSecondsLeft},
        {QStringLiteral("WorkPeriodSeconds"), s.workPeriodSeconds},
        {QStringLiteral("PausedUntil"), timeText(s.pausedUntil)},
        {QStringLiteral("IdleSeconds"), s.idleSeconds},
    };
}

ControlStatus controlStatusFromMap(const QVariantMap &map)
{
    ControlStatus s;
    s.state = map.value(QStringLiteral("State")).toString();
    s.enabled = map.value(QStringLiteral("Enabled")).toBool();
    s.countdownRunning = map.value(QStringLiteral("CountdownRunning")).toBool();
    s.nextBreakAt = timeFromText(map.value(QStringLiteral("NextBreakAt")));
    s.workSecondsLeft = map.value(QStringLiteral("WorkSecondsLeft")).toLongLong();
    s.workPeriodSeconds = map.value(QStringLiteral("WorkPeriodSeconds")).toLongLong();
    s.pausedUntil = timeFromText(map.value(QStringLiteral("PausedUntil")));
    s.idleSeconds = map.value(QStringLiteral("IdleSeconds")).toLongLong();
    return s;
}
