#pragma once

#include <QSize>

class QLabel;
class QWidget;
class TERD7SegmentLabel;

// The status window's rows as widgets: each part put where StatusLayout says for a
// client size, the captions shown only where they fit, both LEDs given the stroke
// the first one's size calls for.
struct StatusRows {
    QWidget *row1 = nullptr;
    QWidget *row2 = nullptr;
    QWidget *strip = nullptr;
    QWidget *ledPanel1 = nullptr;
    QWidget *ledPanel2 = nullptr;
    QLabel *caption1 = nullptr;
    QLabel *caption2 = nullptr;
    TERD7SegmentLabel *led1 = nullptr;
    TERD7SegmentLabel *led2 = nullptr;

    void place(QSize client, bool idleRow, int labelWidthInUse, int pixelsPerInch, int ledMargin) const;

    // A caption's width for its text in its font, as a label sizing itself would take.
    static int naturalWidth(const QLabel *caption);
};
