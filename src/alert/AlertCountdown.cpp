/*
 * Stateless helpers for the alert's two timers: the button's caption is itself the countdown
 * state, so each result must be shown before the next step.
 */
#include "alert/AlertCountdown.h"

#include <QTime>

CountdownStep nextCountdownStep(const QString &caption)
{
    if (caption == u"5")
        return {QStringLiteral("4"), true, false};
    if (caption == u"4")
        return {QStringLiteral("3"), false, false};
    if (caption == u"3")
        return {QStringLiteral("2"), false, false};
    if (caption == u"2")
        return {QStringLiteral("1"), false, false};
    if (caption == u"1")
        return {StartWorkingText.toString(), false, true};
    return {caption, false, false};
}

QString elapsedText(qint64 seconds)
{
    if (seconds <= 9)
        return {};
    constexpr qint64 secondsPerDay = 24 * 60 * 60;
    // For example, 90061 seconds leave 3661 after the modulo, giving "01:01:01".
    return QTime(0, 0).addSecs(int(seconds % secondsPerDay)).toString(QStringLiteral("hh:mm:ss"));
}
