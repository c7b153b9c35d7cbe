#pragma once

#include "engine/QuietWatchSource.h"

// The desktop's do-not-disturb switch.
class DoNotDisturbSource final : public QuietWatchSource {
public:
    using QuietWatchSource::QuietWatchSource;
    static QString Id() { return QStringLiteral("do-not-disturb"); }

    QString id() const override { return Id(); }
    QString why() const override { return QStringLiteral("do not disturb is on"); }

protected:
    bool wanted(const QuietChoices &choices) const override { return choices.doNotDisturb; }
};
