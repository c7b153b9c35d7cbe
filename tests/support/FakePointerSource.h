#pragma once

#include "platform/PointerSource.h"

// A cursor that stays where the test puts it; nullopt models a refused read.
class FakePointerSource final : public PointerSource {
public:
    std::optional<QPoint> cursorPosition() override
    {
        ++reads;
        return position;
    }
    void moveBy(int dx, int dy)
    {
        const QPoint p = position.value_or(QPoint(0, 0));
        position = QPoint(p.x() + dx, p.y() + dy);
    }

    std::optional<QPoint> position = QPoint(100, 100);
    int reads = 0;
};
