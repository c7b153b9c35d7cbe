#pragma once

#include <QSize>
#include <QtGlobal>
#include <functional>

class QWidget;

// Keeps a small window floating where a tiling window manager or compositor would
// stretch it over the whole workspace, where it could be neither closed nor
// minimised.
class FloatingRequest final {
public:
    // askToFloat: marks a native window as one to float (the display server's own);
    // may be empty. minimumSize: what the window may shrink to once it floats.
    FloatingRequest(QWidget &window, std::function<void(quintptr window)> askToFloat, QSize minimumSize);

    // Before the window is mapped, so the hints are there when the manager looks.
    void beforeShow();
    // After the window painted: its first picture went out at the fixed size.
    void afterPaint();

    // A Wayland client neither chooses nor learns where its window is.
    static bool compositorPlaces();

private:
    QWidget &m_window;
    std::function<void(quintptr)> m_askToFloat;
    QSize m_minimumSize;
    // Fixed to its size until the compositor has placed it (Wayland), so that a
    // tiling compositor floats it.
    bool m_fixedForMapping = false;
};
