#pragma once

#include "ui/ScreenScale.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Rules of the time-left window that need no window: scaling, texts, row layout,
// LED thickness, edge snapping and the covered test.
namespace StatusLayout {

// Sizes of the window are designed at 96 pixels per inch.
using ScreenScale::DesignedPixelsPerInch;
using ScreenScale::ScaleDimension;
// An edge closer than this to the same edge of the work area is moved onto it.
inline constexpr int SnapDistance = 10;
// Height of the maroon strip between the two rows.
inline constexpr int StripHeight = 2;

// The minutes in decimal, "0"-padded on the left to at least three digits; a minus
// sign, if any, in front of them.
QString minutesText(qint64 minutes);

// max(smaller side, 20) / 20; the LED label itself raises anything below 2 to 2.
int ledThickness(QSize led);

// The captions fit only from this client width on.
bool captionsVisible(int clientWidth, int labelWidthInUse, int pixelsPerInch);

// Each edge of window that lies fewer than `distance` pixels from the same edge of
// workArea is placed on it, in the order left, top, right, bottom; the size is kept.
QRect snapToWorkArea(const QRect &window, const QRect &workArea, int distance = SnapDistance);

// The top-left corner that puts a frame of this size flush into the bottom-right
// corner of workArea: the status window's default place and where Show Window brings
// it back to.
QPoint bottomRightPlace(const QRect &workArea, QSize frame);

// Whether the rectangles together cover all of own.
bool isFullyCovered(const QRect &own, const QList<QRect> &covering);

// The inside of one row: the caption label and the black panel with the LED, in
// the row's coordinates; the LED in the panel's.
struct RowGeometry {
    QRect label; // empty while the captions are hidden
    QRect ledPanel;
    QRect led;
};

// Where every part of the window goes for a client size. The strip and the two
// rows are in client coordinates.
struct Geometry {
    QRect strip; // empty when the idle row is off
    QRect row1;
    QRect row2;  // empty when the idle row is off
    RowGeometry inRow1;
    RowGeometry inRow2;
};

Geometry layout(QSize client, bool idleRow, bool withCaptions, int labelWidth, int ledMargin);

} // namespace StatusLayout
