#pragma once

#include "platform/ActivitySource.h"

// Activity the test reports, latched until the engine takes it, as the desktop
// backends do. seeing == false models a desktop that shows no activity.
class FakeActivitySource final : public ActivitySource {
public:
    using ActivitySource::ActivitySource;

    bool canSeeActivity() const override { return seeing; }
    bool takeActivity() override
    {
        ++takes;
        const bool was = latched;
        latched = false;
        return was;
    }
    QString mechanism() const override { return seeing ? QStringLiteral("fake") : QString(); }

    void userActive() { latched = true; }
    void lose()
    {
        seeing = false;
        emit lost();
    }

    bool seeing = true;
    bool latched = false;
    int takes = 0;
};
