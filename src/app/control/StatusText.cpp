#include "app/control/StatusText.h"

#include "engine/CountText.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace StatusText {

namespace {

QString clockText(const QDateTime &at)
{
    return at.toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString isoText(const QDateTime &at)
{
    return at.isValid() ? at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate) : QString();
}

// "12:34", or "1:02:03" from an hour on.
QString shortCount(qint64 seconds)
{
    seconds = std::max<qint64>(seconds, 0);
    const qint64 h = seconds / 3600;
    const QString ms = QStringLiteral("%1:%2")
                           .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                           .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return h > 0 ? QString::number(h) + u':' + ms : ms;
}

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

qint64 secondsLeft(const ControlStatus &status, const QDateTime &now)
{
    if (status.countdownRunning && status.nextBreakAt.isValid())
        return std::max<qint64>(0, (now.msecsTo(status.nextBreakAt) + 999) / 1000);
    return status.workSecondsLeft;
}

QString plain(const ControlStatus &s, const QDateTime &now)
{
    QStringList lines{QStringLiteral("state: ") + s.state,
                      QStringLiteral("enabled: ") + (s.enabled ? QStringLiteral("yes") : QStringLiteral("no"))};
    if (s.pausedUntil.isValid())
        lines << QStringLiteral("paused until: ") + clockText(s.pausedUntil) + QStringLiteral(" (")
                     + isoText(s.pausedUntil) + u')';
    if (s.countdownRunning)
        lines << QStringLiteral("next break at: ") + clockText(s.nextBreakAt) + QStringLiteral(" (in ")
                     + countText(secondsLeft(s, now)) + u')';
    else
        lines << QStringLiteral("work time left: ") + countText(s.workSecondsLeft) + QStringLiteral(" (standing still)");
    lines << QStringLiteral("idle: ") + countText(s.idleSeconds);
    return lines.join(u'\n');
}

QString json(const ControlStatus &s, const QDateTime &now)
{
    return compact(QJsonObject{
        {QStringLiteral("state"), s.state},
        {QStringLiteral("enabled"), s.enabled},
        {QStringLiteral("countdownRunning"), s.countdownRunning},
        {QStringLiteral("nextBreakAt"), isoText(s.nextBreakAt)},
        {QStringLiteral("workSecondsLeft"), secondsLeft(s, now)},
        {QStringLiteral("workPeriodSeconds"), s.workPeriodSeconds},
        {QStringLiteral("pausedUntil"), isoText(s.pausedUntil)},
        {QStringLiteral("idleSeconds"), s.idleSeconds},
    });
}

QString barLine(const ControlStatus &s, const QDateTime &now)
{
    QString text;
    QString tooltip;
    int percentage = 0;
    if (s.state == QLatin1String("alert")) {
        text = QStringLiteral("break");
        tooltip = QStringLiteral("Break time");
        percentage = 100;
    } else if (s.state == QLatin1String("held")) {
        text = QStringLiteral("held");
        tooltip = QStringLiteral("Break waiting until you may be interrupted");
        percentage = 100;
    } else if (s.state == QLatin1String("paused")) {
        if (s.pausedUntil.isValid()) {
            text = QStringLiteral("paused ") + clockText(s.pausedUntil);
            tooltip = QStringLiteral("Paused until ") + clockText(s.pausedUntil);
        } else {
            text = QStringLiteral("off");
            tooltip = QStringLiteral("Breaks are off");
        }
    } else {
        const qint64 left = secondsLeft(s, now);
        text = shortCount(left);
        tooltip = s.countdownRunning ? QStringLiteral("Next break at ") + clockText(s.nextBreakAt)
                                     : QStringLiteral("Work time stands still while you are away");
        if (s.workPeriodSeconds > 0)
            percentage = int(std::clamp<qint64>((s.workPeriodSeconds - left) * 100 / s.workPeriodSeconds, 0, 100));
    }
    return compact(QJsonObject{
        {QStringLiteral("text"), text},
        {QStringLiteral("tooltip"), tooltip},
        {QStringLiteral("class"), s.state},
        {QStringLiteral("percentage"), percentage},
    });
}

QString barLineNotRunning()
{
    return compact(QJsonObject{
        {QStringLiteral("text"), QString()},
        {QStringLiteral("tooltip"), QStringLiteral("Tolvane is not running")},
        {QStringLiteral("class"), QStringLiteral("stopped")},
        {QStringLiteral("percentage"), 0},
    });
}

} // namespace StatusText
