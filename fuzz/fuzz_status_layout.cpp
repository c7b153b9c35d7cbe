// The status window's arithmetic on any numbers: snapping, the default corner, the
// row layout and the LED cells never overflow (the sanitizers watch), and their
// results keep what they promise. Input: window x, y, right, bottom, then the work
// area the same way (32-bit each), a client size, then the LED text.
#include "FuzzSupport.h"

#include "status/StatusLayout.h"
#include "status/TERD7CharTable.h"
#include "status/TERD7Segments.h"
#include "status/TERD7TextScroll.h"

#include <QRect>

#include <limits>

namespace {

// Coordinates a window system can hold, with room to spare: results must be exact.
bool sane(const QRect &r)
{
    constexpr int limit = 1 << 28;
    return r.left() > -limit && r.top() > -limit && r.right() < limit && r.bottom() < limit && r.left() <= r.right()
        && r.top() <= r.bottom();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Reader in(data, size);
    const int wl = in.take<qint32>(), wt = in.take<qint32>(), wr = in.take<qint32>(), wb = in.take<qint32>();
    const int al = in.take<qint32>(), at = in.take<qint32>(), ar = in.take<qint32>(), ab = in.take<qint32>();
    const QRect window(QPoint(wl, wt), QPoint(wr, wb));
    const QRect work(QPoint(al, at), QPoint(ar, ab));

    const QRect snapped = StatusLayout::snapToWorkArea(window, work);
    if (sane(window) && sane(work)) {
        Fuzz::check(snapped.right() - snapped.left() == window.right() - window.left()
                        && snapped.bottom() - snapped.top() == window.bottom() - window.top(),
                    "snapping keeps the size");
        const bool xOk = snapped.left() == window.left() || snapped.left() == work.left()
                      || snapped.right() == work.right();
        const bool yOk = snapped.top() == window.top() || snapped.top() == work.top()
                      || snapped.bottom() == work.bottom();
        Fuzz::check(xOk && yOk, "a snapped edge lies on a work-area edge");
    }
    const QSize frameSize(in.take<quint16>(), in.take<quint16>());
    const QPoint corner = StatusLayout::bottomRightPlace(work, frameSize);
    if (sane(work))
        Fuzz::check(qint64(corner.x()) + frameSize.width() == qint64(work.right()) + 1
                        && qint64(corner.y()) + frameSize.height() == qint64(work.bottom()) + 1,
                    "the default corner meets the work area's corner");
    (void)StatusLayout::isFullyCovered(window, {work, snapped});

    const int clientW = in.take<qint16>(), clientH = in.take<qint16>();
    const quint8 flags = in.take<quint8>();
    const int labelWidth = in.take<qint16>(), margin = in.take<qint8>();
    const StatusLayout::Geometry g =
        StatusLayout::layout(QSize(clientW, clientH), flags & 1, flags & 2, labelWidth, margin);
    if (clientW >= 0 && clientH >= 0) {
        const QRect client(0, 0, clientW, clientH);
        for (const QRect &r : {g.row1, g.row2, g.strip})
            Fuzz::check(r.isEmpty() || (r.left() == 0 && r.width() == client.width() && r.top() >= 0),
                        "rows span the client");
    }
    (void)StatusLayout::ledThickness(QSize(clientW, clientH));
    (void)StatusLayout::ScaleDimension(in.take<qint32>(), in.take<quint16>());
    (void)StatusLayout::minutesText(in.take<qint64>());

    // The LED: cells for a small client, then every character of the text.
    TERD7Layout led;
    led.clientWidth = clientW % 2000;
    led.clientHeight = clientH % 2000;
    led.digitCount = 1 + flags % 12;
    led.space = margin;
    led.thickness = labelWidth % 64;
    led.shape = (flags & 4) ? TERD7SegmentShape::ssRectangle : TERD7SegmentShape::ssEdge;
    const TERD7Digits digits = RecalculateDigits(led);
    Fuzz::check(digits.size() == size_t(led.digitCount), "one cell per digit");

    const QString text = QString::fromUtf8(in.rest());
    for (int i = 0; i < led.digitCount + 2; ++i)
        (void)CharToSegments(CellCharacter(text, i));
    Fuzz::check(MovedLeft(text, true).size() == text.size(), "a looping marquee keeps the length");
    Fuzz::check(MovedRight(text, false).size() == text.size(), "a marquee step keeps the length");
    Fuzz::check(paddedToWidth(text, led.digitCount).size() >= led.digitCount, "padding reaches the width");
    return 0;
}
