/*
 * Turns Qt's current screens into plain rectangles and lets ScreenChoice::chosen pick among them
 * by primary index and cursor position. Nothing is kept between calls, so workArea and
 * otherWorkAreas complement each other only while the screens and the pointer stay put.
 */
#include "ui/WorkScreen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace WorkScreen {

QList<ScreenChoice::Monitor> monitors()
{
    QList<ScreenChoice::Monitor> all;
    for (const QScreen *screen : QGuiApplication::screens())
        all.append({screen->geometry(), screen->availableGeometry()});
    return all;
}

// Counts in the same screen order that monitors() copies, so the index fits that list.
qsizetype primaryIndex() { return QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen()); }

QRect workArea(bool followPointer)
{
    const QList<ScreenChoice::Monitor> all = monitors();
    const qsizetype index = ScreenChoice::chosen(all, primaryIndex(), QCursor::pos(), followPointer);
    return index < 0 ? QRect() : all.at(index).workArea;
}

QList<QRect> otherWorkAreas(bool followPointer)
{
    const QList<ScreenChoice::Monitor> all = monitors();
    const qsizetype index = ScreenChoice::chosen(all, primaryIndex(), QCursor::pos(), followPointer);
    QList<QRect> others;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (i != index)
            others.append(all.at(i).workArea);
    return others;
}

} // namespace WorkScreen
