#include "status/TERD7CellPixels.h"

#include "status/TERD7CharTable.h"

#include <QBrush>
#include <QPainter>
#include <algorithm>
#include <cstring>

TERD7CellInks CellInks(QChar c, bool clockDots)
{
    using namespace TERD7Slot;
    TERD7CellInks inks{};
    const TERD7SegmentFlags lit = CharToSegments(c);
    for (int s = A; s <= G; ++s)
        inks[static_cast<size_t>(s)] = lit[static_cast<size_t>(s)] ? TERD7Ink::On : TERD7Ink::Off;
    const TERD7Ink colon = c == u':' ? TERD7Ink::On : clockDots ? TERD7Ink::Off : TERD7Ink::None;
    inks[UpperColon] = colon;
    inks[LowerColon] = colon;
    inks[DecimalPoint] = (c == u'.' || c == u',') ? TERD7Ink::On : TERD7Ink::None;
    return inks;
}

void DrawTERD7Slot(QPainter &painter, const TERD7Segments &cell, int slot, TERD7SegmentShape shape, int thickness,
                   const QBrush &brush)
{
    using namespace TERD7Slot;
    const QPoint *points = &cell[static_cast<size_t>(slot * PointsPerSlot)];
    if (slot <= G) {
        painter.setBrush(brush);
        painter.drawPolygon(points, PointsPerSlot);
        return;
    }
    const int side = 2 * thickness;
    const QRect square(points[0], QSize(side, side));
    if (shape == TERD7SegmentShape::ssRectangle) {
        painter.fillRect(square, brush);
    } else {
        painter.setBrush(brush);
        painter.drawEllipse(square);
    }
}

TERD7CellSpans CaptureCellSpans(const TERD7Segments &cell, const QRect &bounds, int pixelRatio,
                                TERD7SegmentShape shape, int thickness)
{
    TERD7CellSpans spans;
    if (bounds.isEmpty() || pixelRatio < 1)
        return spans;
    const QPoint origin = bounds.topLeft() * pixelRatio;
    // Drawn as on the label's own buffer (same format and ratio), only moved by whole
    // device pixels, so the painter covers the same pixels.
    QImage mask(bounds.size() * pixelRatio, QImage::Format_RGB32);
    mask.setDevicePixelRatio(pixelRatio);
    const QRgb blank = qRgb(0, 0, 0);
    const QBrush ink(Qt::white);
    mask.fill(blank);
    for (int slot = 0; slot < TERD7Slot::Count; ++slot) {
        {
            QPainter painter(&mask);
            painter.translate(-bounds.topLeft());
            painter.setPen(Qt::NoPen);
            DrawTERD7Slot(painter, cell, slot, shape, thickness, ink);
        }
        std::vector<TERD7Span> &runs = spans.bySlot[static_cast<size_t>(slot)];
        for (int y = 0; y < mask.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(mask.scanLine(y));
            for (int x = 0; x < mask.width();) {
                if (row[x] == blank) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < mask.width() && row[x] != blank)
                    row[x++] = blank; // left clean for the next slot
                runs.push_back({static_cast<std::int16_t>(origin.y() + y), static_cast<std::int16_t>(origin.x() + start),
                                static_cast<std::int16_t>(origin.x() + x)});
            }
        }
        runs.shrink_to_fit();
    }
    return spans;
}

void FillCellSpans(QImage &image, const TERD7CellSpans &spans, const TERD7CellInks &inks, QRgb on, QRgb off,
                   const QRect &clip)
{
    const QRect area = clip & image.rect();
    if (area.isEmpty())
        return;
    // One detach for the whole cell: scanLine() checks it again on every call.
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int slot = 0; slot < TERD7Slot::Count; ++slot) {
        const TERD7Ink ink = inks[static_cast<size_t>(slot)];
        if (ink == TERD7Ink::None)
            continue;
        const QRgb colour = ink == TERD7Ink::On ? on : off;
        for (const TERD7Span &run : spans.bySlot[static_cast<size_t>(slot)]) {
            if (run.y < area.top() || run.y > area.bottom())
                continue;
            const int x0 = std::max<int>(run.x0, area.left());
            const int x1 = std::min<int>(run.x1, area.right() + 1);
            if (x0 >= x1)
                continue;
            auto *row = reinterpret_cast<QRgb *>(bits + run.y * stride);
            std::fill(row + x0, row + x1, colour);
        }
    }
}

void FillArea(QImage &image, const QRect &area, QRgb colour)
{
    const QRect inside = area & image.rect();
    if (inside.isEmpty())
        return;
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    auto *first = reinterpret_cast<QRgb *>(bits + inside.top() * stride) + inside.left();
    std::fill(first, first + inside.width(), colour);
    // The other rows copy the first: the library's copy is far faster than a fill loop.
    const size_t bytes = size_t(inside.width()) * sizeof(QRgb);
    for (int y = inside.top() + 1; y <= inside.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb *>(bits + y * stride) + inside.left(), first, bytes);
}
