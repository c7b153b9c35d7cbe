/*
 * Takes sizing, minimizing, maximizing and closing away from a window's frame and system menu, so
 * that moving it remains.
 */
#include "platform/WindowFunctions.h"

#include <windows.h>

void allowMoveOnly(quintptr window)
{
    HWND hwnd = reinterpret_cast<HWND>(window);
    if (!IsWindow(hwnd))
        return;
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    SetWindowLongPtrW(hwnd, GWL_STYLE, style & ~LONG_PTR(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    if (HMENU menu = GetSystemMenu(hwnd, FALSE)) {
        for (const UINT item : {UINT(SC_CLOSE), UINT(SC_SIZE), UINT(SC_MINIMIZE), UINT(SC_MAXIMIZE)})
            RemoveMenu(menu, item, MF_BYCOMMAND);
    }
    // Windows caches the frame, so the new style takes effect only with SWP_FRAMECHANGED; the
    // other flags leave place, size, order and focus alone.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Windows does not tile: every window floats.
void askToFloat(quintptr) {}
