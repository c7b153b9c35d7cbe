#pragma once

#include <QPoint>
#include <optional>

// Where the mouse cursor is on the screen, read on demand.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    // std::nullopt when the position cannot be read (no display, locked session).
    virtual std::optional<QPoint> cursorPosition() = 0;
};
