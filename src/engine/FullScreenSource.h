#pragma once

#include "engine/QuietWatchSource.h"

// A focused window that covers its screen (a presentation, a film, a game).
class FullScreenSource final : public QuietWatchSource {
public:
    using QuietWatchSource::QuietWatchSource;
    static QString Id() { return QStringLiteral("full-screen"); }

    QString id() const override { return Id(); }
    QString why() const override { return QStringLiteral("a full-screen window"); }

protected:
    bool wanted(const QuietChoices &choices) const override { return choices.fullScreen; }
};
