#pragma once

#include <QList>
#include <QRect>
#include <QtGlobal>
#include <memory>
#include <optional>

// The desktop's stacking order as seen from one top-level window, and the
// window manager's "keep above others" state of that window.
class WindowStacking {
public:
    struct Above {
        QRect own;           // the window on screen, with its frame when it has one
        QList<QRect> others; // visible top-level windows above it, topmost first
    };

    virtual ~WindowStacking() = default;
    // Nothing when the order cannot be read (no such display service, window gone).
    virtual std::optional<Above> windowsAbove(quintptr window) = 0;
    // Asks the window manager to keep the window above normal windows, or not.
    virtual void setKeepAbove(quintptr window, bool above) = 0;
};

// Stacking where the display server offers no order to clients: reads nothing, sets nothing.
class NoWindowStacking final : public WindowStacking {
public:
    std::optional<Above> windowsAbove(quintptr) override { return std::nullopt; }
    void setKeepAbove(quintptr, bool) override {}
};

// The backend for the running display server; a NoWindowStacking where the display
// server offers no stacking order to clients.
std::unique_ptr<WindowStacking> createWindowStacking();
