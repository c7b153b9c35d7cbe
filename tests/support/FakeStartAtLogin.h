#pragma once

#include "platform/StartAtLogin.h"

// An autostart entry in memory; refuse makes every change fail, as a blocked folder would.
class FakeStartAtLogin : public StartAtLogin {
public:
    bool isEnabled() const override { return enabled; }
    bool setEnabled(bool on) override
    {
        ++changes;
        if (refuse)
            return false;
        enabled = on;
        return true;
    }
    QString location() const override { return QStringLiteral("/home/u/.config/autostart/x.desktop"); }

    bool enabled = false;
    bool refuse = false;
    int changes = 0;
};
