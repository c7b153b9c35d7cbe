/*
 * Formats a ControlStatus as text for people, JSON for scripts, or a JSON line for status bars.
 * The caller passes in the current time, and secondsLeft turns the announced deadline into a
 * remaining count that the three formats share, so they agree for the same moment. The choice of
 * bar text rests on the state words that EngineControl::stateName produces; a word changed there
 * must be changed here too.
 */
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
    // The conversion to a fixed offset makes Qt write that offset into the text; a plain local
    // time would come out without one. An invalid time gives an empty string.
    return at.isValid() ? at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate) : QString();
}

// "12:34", or "1:02:03" from an hour on.
QString shortCount(qint64 seconds)
{
    // For 3723 seconds h is 1, the minutes are 62 % 60 = 2 and the seconds 3, giving 1:02:03.
    // Negative counts show as 00:00.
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
    // Rounds up, so 1 ms before the break still counts as 1 second and 0 appears only when the
    // break is due. A deadline already past gives 0 as well. While the countdown stands, the
    // engine's own figure is returned as it is.
    if (status.countdownRunning && status.nextBreakAt.isValid())
        return std::max<qint64>(0, (now.msecsTo(status.nextBreakAt) + 999) / 1000);
    return status.workSecondsLeft;
}

QString plain(const ControlStatus &s, const QDateTime &now, const Translator &tr)
{
    QStringList lines{tr(QStringLiteral("state: %1")).arg(s.state),
                      s.enabled ? tr(QStringLiteral("enabled: yes")) : tr(QStringLiteral("enabled: no"))};
    if (s.pausedUntil.isValid())
        lines << tr(QStringLiteral("paused until: %1 (%2)")).arg(clockText(s.pausedUntil), isoText(s.pausedUntil));
    if (s.countdownRunning)
        lines << tr(QStringLiteral("next break at: %1 (in %2)"))
                     .arg(clockText(s.nextBreakAt), countText(secondsLeft(s, now)));
    else
        lines << tr(QStringLiteral("work time left: %1 (standing still)")).arg(countText(s.workSecondsLeft));
    lines << tr(QStringLiteral("idle: %1")).arg(countText(s.idleSeconds));
    return lines.join(u'\n');
}

QString json(const ControlStatus &s, const QDateTime &now)
{
    // QJsonObject keeps its keys sorted, so the printed order is not the one written here; readers
    // must go by name. The keys are present in any state, with an empty string for a time that is
    // not set.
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

QString barLine(const ControlStatus &s, const QDateTime &now, const Translator &tr)
{
    QString text;
    QString tooltip;
    int percentage = 0;
    if (s.state == QLatin1String("alert")) {
        text = QStringLiteral("break");
        tooltip = tr(QStringLiteral("Break time"));
        percentage = 100;
    } else if (s.state == QLatin1String("held")) {
        text = QStringLiteral("held");
        tooltip = tr(QStringLiteral("Break waiting until you may be interrupted"));
        percentage = 100;
    } else if (s.state == QLatin1String("paused")) {
        // A pause without an end time reads as "off". The class stays "paused" in both cases, so a
        // bar's styling by class does not tell them apart.
        if (s.pausedUntil.isValid()) {
            text = QStringLiteral("paused ") + clockText(s.pausedUntil);
            tooltip = tr(QStringLiteral("Paused until %1")).arg(clockText(s.pausedUntil));
        } else {
            text = QStringLiteral("off");
            tooltip = tr(QStringLiteral("Breaks are off"));
        }
    } else {
        // Also takes any state word not matched above, so an unfamiliar one still gives a usable
        // line.
        const qint64 left = secondsLeft(s, now);
        text = shortCount(left);
        tooltip = s.countdownRunning ? tr(QStringLiteral("Next break at %1")).arg(clockText(s.nextBreakAt))
                                     : tr(QStringLiteral("Work time stands still while you are away"));
        // Share of the work period already used: with 3000 seconds and 750 left, 2250 * 100 / 3000
        // gives 75. The check avoids dividing by zero, and the clamp gives 0 when more time is
        // left than the period holds.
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

QString barLineNotRunning(const Translator &tr)
{
    // Has the same four keys as barLine, so a bar reads both alike. The class "stopped" is not a
    // word stateName gives, which keeps an absent program distinct from a paused one.
    return compact(QJsonObject{
        {QStringLiteral("text"), QString()},
        {QStringLiteral("tooltip"), tr(QStringLiteral("Tolvane is not running"))},
        {QStringLiteral("class"), QStringLiteral("stopped")},
        {QStringLiteral("percentage"), 0},
    });
}

} // namespace StatusText
