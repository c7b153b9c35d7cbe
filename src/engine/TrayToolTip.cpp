/*
 * Chooses one line by engine state: the minutes to the next break, the alert's words, the reason
 * for a hold, or the pause.
 */
#include "engine/TrayToolTip.h"

#include <algorithm>

QString trayToolTip(const TrayStatus &status, const Translator &translate)
{
    const auto tr = [&](const QString &text) { return translate ? translate(text) : text; };
    switch (status.state) {
    case EngineState::WaitingForFirstActivity:
    case EngineState::Counting:
    case EngineState::IdlePastLimit: {
        // Rounds up and never goes below 1: 61 s gives 1 + 1 = 2, 60 s gives 1, and 0 s is lifted
        // to 1.
        const qint64 minutes = std::max<qint64>(
            1, status.workCountdownSeconds / 60 + (status.workCountdownSeconds % 60 > 0 ? 1 : 0));
        return translate.plural(QStringLiteral("Next break in %n min"), QStringLiteral("Next break in %n min"),
                                minutes);
    }
    // simplified() folds line breaks and runs of blanks into single spaces, so an alert text of
    // several lines still fits the one-line tooltip.
    case EngineState::AlertShown: {
        // The alert's own words, and not those of a break held back.
        const QString text = status.alertText.trimmed().isEmpty() ? tr(QStringLiteral("BREAK TIME !"))
                                                                  : status.alertText.simplified();
        return tr(QStringLiteral("Break now: %1")).arg(text);
    }
    case EngineState::Held:
        return holdText(status.hold, translate);
    case EngineState::Disabled:
    case EngineState::Paused:
    case EngineState::TestPending:
        if (status.pausedUntil)
            return tr(QStringLiteral("Paused until %1")).arg(status.pausedUntil->toString(QStringLiteral("HH:mm")));
        return tr(QStringLiteral("Breaks off"));
    }
    // Reached only by a state that none of the cases names.
    return QString();
}
