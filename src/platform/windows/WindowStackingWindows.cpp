/*
 * Tells which shown windows lie in front of a given one, and moves a window in or out of the
 * topmost group. For the first, collect runs once per top-level window, front to back, and gathers
 * rectangles in a Walk until it meets the window asked about.
 */
#include "platform/WindowStacking.h"

#include <windows.h>

#include <dwmapi.h>

namespace {

QRect rectOf(const RECT &r)
{
    // A RECT's right and bottom lie just outside it, a QRect's corners inside: left 0 and right
    // 100 become 0 to 99, still 100 wide.
    return QRect(QPoint(int(r.left), int(r.top)), QPoint(int(r.right) - 1, int(r.bottom) - 1));
}

bool isShown(HWND hwnd)
{
    if (!IsWindowVisible(hwnd) || IsIconic(hwnd))
        return false;
    // Windows on another virtual desktop, and suspended store apps, are cloaked.
    DWORD cloaked = 0;
    // If the query fails, the window counts as shown.
    if (SUCCEEDED(DwmGetWindowAttribute(hwnd, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) && cloaked)
        return false;
    return true;
}

struct Walk {
    HWND own = nullptr;
    QList<QRect> above;
    bool found = false;
};

// EnumWindows lists top-level windows from the top of the order down.
BOOL CALLBACK collect(HWND hwnd, LPARAM data)
{
    auto *walk = reinterpret_cast<Walk *>(data);
    if (hwnd == walk->own) {
        walk->found = true;
        return FALSE;
    }
    RECT r{};
    if (isShown(hwnd) && GetWindowRect(hwnd, &r) && r.right > r.left && r.bottom > r.top)
        walk->above.append(rectOf(r));
    return TRUE;
}

class Win32Stacking final : public WindowStacking {
public:
    std::optional<Above> windowsAbove(quintptr window) override
    {
        HWND hwnd = reinterpret_cast<HWND>(window);
        RECT own{};
        if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &own))
            return std::nullopt;
        Walk walk;
        walk.own = hwnd;
        EnumWindows(&collect, reinterpret_cast<LPARAM>(&walk));
        // EnumWindows also returns FALSE when collect stops it, so found decides. A window the
        // walk never met, such as a child window, would otherwise seem to lie below all the
        // others.
        if (!walk.found)
            return std::nullopt;
        return Above{rectOf(own), walk.above};
    }
    void setKeepAbove(quintptr window, bool above) override
    {
        HWND hwnd = reinterpret_cast<HWND>(window);
        if (IsWindow(hwnd))
            SetWindowPos(hwnd, above ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
};

} // namespace

std::unique_ptr<WindowStacking> createWindowStacking()
{
    return std::make_unique<Win32Stacking>();
}
