/*
 * Brings a window back into the usable part of the screens, resizing or moving it only where the
 * computed frame differs from the present one.
 */
#include "app/ui/WorkAreaFit.h"

#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// The window manager's frame counts, so the whole window lands inside.
void keepWholeInsideWorkArea(QWidget &window)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    QList<QRect> workAreas;
    for (const QScreen *screen : QGuiApplication::screens())
        workAreas.append(screen->availableGeometry());
    const QRect frame = window.frameGeometry();
    const QRect shown = WindowPlacement::shownFrame(frame, workAreas, primary->availableGeometry());
    // resize takes the size without the frame, so just the difference is applied: a frame 30
    // pixels too tall makes the content 30 shorter.
    if (shown.size() != frame.size())
        window.resize(window.size() + shown.size() - frame.size());
    if (shown.topLeft() != window.pos())
        window.move(shown.topLeft());
}
