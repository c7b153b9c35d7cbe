#pragma once

#include "engine/QuietWatchSource.h"

// GNOME's do-not-disturb (notification banners off): to the user the same switch as
// the desktop's do-not-disturb, wanted with it and told with its words.
class BannersOffSource final : public QuietWatchSource {
public:
    using QuietWatchSource::QuietWatchSource;
    static QString Id() { return QStringLiteral("banners-off"); }

    QString id() const override { return Id(); }
    QString why() const override { return QStringLiteral("do not disturb is on"); }

protected:
    bool wanted(const QuietChoices &choices) const override { return choices.doNotDisturb; }
};
