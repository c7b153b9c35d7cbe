#pragma once

#include "status/TERD7Segments.h"

#include <QChar>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <array>
#include <cstdint>
#include <vector>

class QBrush;
class QPainter;

// How one slot of a cell is drawn: not at all, or in the lit or the dark colour.
enum class TERD7Ink : std::uint8_t { None, On, Off };
using TERD7CellInks = std::array<TERD7Ink, TERD7Slot::Count>;

// The inks of every slot for character `c` (already lower-cased), in drawing order.
// Dots are drawn only when the character uses them, or dark with `clockDots`.
TERD7CellInks CellInks(QChar c, bool clockDots);

// Draws one slot of a cell with the painter's current transform, as the label always has.
void DrawTERD7Slot(QPainter &painter, const TERD7Segments &cell, int slot, TERD7SegmentShape shape, int thickness,
                   const QBrush &brush);

// One run of covered pixels in a row of the label's buffer, in device pixels;
// x1 is one past the last.
struct TERD7Span {
    std::int16_t y = 0;
    std::int16_t x0 = 0;
    std::int16_t x1 = 0;
};

// The pixels every slot of one cell covers in a buffer of the given device pixel
// ratio, found by drawing each slot alone once. Filling these spans with an opaque
// colour gives exactly the pixels the painter gives, at a fraction of the cost of
// running its rasterizer every second.
struct TERD7CellSpans {
    std::array<std::vector<TERD7Span>, TERD7Slot::Count> bySlot;
};

// `bounds` is the cell's area in the label (logical pixels) that holds all its
// drawing; `pixelRatio` a whole number (the spans are exact only then).
TERD7CellSpans CaptureCellSpans(const TERD7Segments &cell, const QRect &bounds, int pixelRatio,
                                TERD7SegmentShape shape, int thickness);

// Fills the spans of `inks` in an RGB32 image, clipped to `clip` (device pixels).
void FillCellSpans(QImage &image, const TERD7CellSpans &spans, const TERD7CellInks &inks, QRgb on, QRgb off,
                   const QRect &clip);

// Fills `area` (device pixels) of an RGB32 image with one colour.
void FillArea(QImage &image, const QRect &area, QRgb colour);
