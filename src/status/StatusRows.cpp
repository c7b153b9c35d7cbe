#include "status/StatusRows.h"

#include "status/StatusLayout.h"
#include "status/TERD7SegmentLabel.h"

#include <QFontMetrics>
#include <QLabel>

void StatusRows::place(QSize client, bool idleRow, int labelWidthInUse, int pixelsPerInch, int ledMargin) const
{
    const bool captions = StatusLayout::captionsVisible(client.width(), labelWidthInUse, pixelsPerInch);
    const StatusLayout::Geometry g = StatusLayout::layout(client, idleRow, captions, labelWidthInUse, ledMargin);

    row1->setGeometry(g.row1);
    row2->setGeometry(g.row2);
    strip->setGeometry(g.strip);
    caption1->setVisible(captions);
    caption2->setVisible(captions);
    caption1->setGeometry(g.inRow1.label);
    caption2->setGeometry(g.inRow2.label);
    ledPanel1->setGeometry(g.inRow1.ledPanel);
    ledPanel2->setGeometry(g.inRow2.ledPanel);
    led1->setGeometry(g.inRow1.led);
    if (idleRow)
        led2->setGeometry(g.inRow2.led);

    // Only the first row's LED is measured; both get the same stroke.
    const int thickness = StatusLayout::ledThickness(g.inRow1.led.size());
    led1->setThickness(thickness);
    led2->setThickness(thickness);
}

int StatusRows::naturalWidth(const QLabel *caption)
{
    return QFontMetrics(caption->font()).horizontalAdvance(caption->text()) + 2 * caption->margin();
}
