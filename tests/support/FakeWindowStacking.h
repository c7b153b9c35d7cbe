#pragma once

#include "platform/WindowStacking.h"

// A stacking order the test sets up; keep-above requests are recorded.
class FakeWindowStacking final : public WindowStacking {
public:
    std::optional<Above> windowsAbove(quintptr) override
    {
        ++walks;
        return above;
    }
    void setKeepAbove(quintptr, bool on) override { keepAboveCalls.append(on); }

    std::optional<Above> above;
    QList<bool> keepAboveCalls;
    int walks = 0;
};
