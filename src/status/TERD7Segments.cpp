/*
 * Computes the points of a row of seven-segment cells as plain integer geometry. RecalculateDigits
 * derives one frame per cell from the layout, lets one of two builders store the seven bars, then
 * has the dots placed from those stored bars, so the bars must be written first. Points sit in one
 * flat array per cell, at slot times six plus point. GetDigit and SetDigit reach single points of
 * the finished result.
 */
#include "status/TERD7Segments.h"

namespace {

namespace Slot = TERD7Slot;
using TERD7Slot::PointsPerSlot;

// The six points of one slot, written in table order.
void setSlot(TERD7Segments &cell, int slot, const std::array<QPoint, 6> &points)
{
    for (int p = 0; p < PointsPerSlot; ++p)
        cell[static_cast<size_t>(slot * PointsPerSlot + p)] = points[static_cast<size_t>(p)];
}

QPoint slotPoint(const TERD7Segments &cell, int slot, int point)
{
    return cell[static_cast<size_t>(slot * PointsPerSlot + point)];
}

// Pixel positions within the whole client area, not relative to the cell. Only L and Rp change
// from cell to cell. t is the bar thickness and h its half, rounded down: 5 gives 2.
struct CellFrame {
    int L = 0;
    int Rp = 0; // right edge of the drawn part (cell right minus the gap)
    int T = 0;
    int B = 0;
    int M = 0; // top of the middle bar
    int t = 2;
    int h = 1;
};

// Points 0 and 3 lie on the short ends of each bar, so the six points still outline a plain
// rectangle. The t by t corners of the cell stay empty.
void rectangleBars(TERD7Segments &cell, const CellFrame &f)
{
    const int L = f.L, Rp = f.Rp, T = f.T, B = f.B, M = f.M, t = f.t, h = f.h;
    setSlot(cell, Slot::A, {{{L + t, T + h}, {L + t, T}, {Rp - t, T}, {Rp - t, T + h}, {Rp - t, T + t}, {L + t, T + t}}});
    setSlot(cell, Slot::B, {{{Rp - h, T + t}, {Rp, T + t}, {Rp, M}, {Rp - h, M}, {Rp - t, M}, {Rp - t, T + t}}});
    setSlot(cell, Slot::C, {{{Rp - h, M + t}, {Rp, M + t}, {Rp, B - t}, {Rp - h, B - t}, {Rp - t, B - t}, {Rp - t, M + t}}});
    setSlot(cell, Slot::D, {{{L + t, B - h}, {L + t, B - t}, {Rp - t, B - t}, {Rp - t, B - h}, {Rp - t, B}, {L + t, B}}});
    setSlot(cell, Slot::E, {{{L + h, M + t}, {L + t, M + t}, {L + t, B - t}, {L + h, B - t}, {L, B - t}, {L, M + t}}});
    setSlot(cell, Slot::F, {{{L + h, T + t}, {L + t, T + t}, {L + t, M}, {L + h, M}, {L, M}, {L, T + t}}});
    setSlot(cell, Slot::G, {{{L + t, M + h}, {L + t, M}, {Rp - t, M}, {Rp - t, M + h}, {Rp - t, M + t}, {L + t, M + t}}});
}

// The 1- and 2-pixel offsets keep neighbouring bevelled bars apart.
void edgeBars(TERD7Segments &cell, const CellFrame &f)
{
    const int L = f.L, Rp = f.Rp, T = f.T, B = f.B, M = f.M, t = f.t, h = f.h;
    // A bevelled bar has four corners, so the first two are stored twice to fill six points.
    // dots() relies on points 1 and 5 holding p01 and p5.
    const auto bar = [&](int slot, QPoint p01, QPoint p23, QPoint p4, QPoint p5) {
        setSlot(cell, slot, {{p01, p01, p23, p23, p4, p5}});
    };
    bar(Slot::A, {L + 1, T}, {Rp - 1, T}, {Rp - t - 1, T + t}, {L + t + 1, T + t});
    bar(Slot::B, {Rp, T + 1}, {Rp, M + h - 2}, {Rp - t, M - h - 2}, {Rp - t, T + t + 2});
    bar(Slot::C, {Rp, M + h + 1}, {Rp, B - 2}, {Rp - t, B - t - 2}, {Rp - t, M + t + h + 2});
    bar(Slot::D, {L + t + 1, B - t}, {Rp - t - 2, B - t - 1}, {Rp - 1, B}, {L + 1, B});
    bar(Slot::E, {L + t, M + t + h + 2}, {L + t, B - t - 2}, {L, B - 2}, {L, M + h + 2});
    bar(Slot::F, {L + t, T + t + 2}, {L + t, M - h - 2}, {L, M + h - 2}, {L, T + 2});
    // The middle bar is pointed at both ends and needs six distinct points.
    setSlot(cell, Slot::G, {{{L + 2, M + h}, {L + h + 2, M}, {Rp - h - 2, M}, {Rp - 2, M + h}, {Rp - h - 2, M + t}, {L + h + 2, M + t}}});
}

// Dots are placed from the bars already stored, so both shapes centre them alike.
void dots(TERD7Segments &cell, const CellFrame &f, int cellWidth, TERD7SegmentShape shape)
{
    const int t = f.t;
    const int fInner = slotPoint(cell, Slot::F, 1).x();
    const int bInner = slotPoint(cell, Slot::B, 5).x();
    // With L 0, Rp 19 and t 2 the inner edges are 2 and 17, giving 15 / 2 + 2 - 2 = 7, or 8 for
    // the edge shape.
    const int colonX = (bInner - fInner) / 2 + fInner - t + (shape == TERD7SegmentShape::ssEdge ? 1 : 0);

    const int aBottom = slotPoint(cell, Slot::A, 5).y();
    const int gTop = slotPoint(cell, Slot::G, 1).y();
    const int gBottom = slotPoint(cell, Slot::G, 5).y();
    const int dTop = slotPoint(cell, Slot::D, 1).y();

    cell[Slot::UpperColon * PointsPerSlot] = {colonX, (gTop - aBottom) / 2 + aBottom - t};
    cell[Slot::LowerColon * PointsPerSlot] = {colonX, (dTop - gBottom) / 2 + gBottom - t};
    cell[Slot::DecimalPoint * PointsPerSlot] = {f.Rp - f.h - cellWidth / 2, f.B - 2 * t};
}

} // namespace

TERD7Digits RecalculateDigits(const TERD7Layout &layout)
{
    // Keeps the division below from a zero divisor and the vector size from going negative.
    const int count = layout.digitCount < 1 ? 1 : layout.digitCount;
    CellFrame frame;
    frame.t = layout.thickness;
    frame.h = frame.t / 2;
    frame.T = 0;
    frame.B = layout.clientHeight - 1;
    // Centres the middle bar: height 41 and thickness 2 give 20 - 1 = 19.
    frame.M = layout.clientHeight / 2 - frame.h;
    const int cellWidth = layout.clientWidth / count;

    TERD7Digits digits(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        frame.L = i * cellWidth;
        frame.Rp = frame.L + cellWidth - layout.space;
        TERD7Segments &cell = digits[static_cast<size_t>(i)];
        if (layout.shape == TERD7SegmentShape::ssRectangle)
            rectangleBars(cell, frame);
        else
            edgeBars(cell, frame);
        dots(cell, frame, cellWidth, layout.shape);
    }
    return digits;
}

QPoint GetDigit(const TERD7Digits &digits, int digit, int segment, int point)
{
    return digits[static_cast<size_t>(digit)][static_cast<size_t>(segment * PointsPerSlot + point)];
}

void SetDigit(TERD7Digits &digits, int digit, int segment, int point, QPoint value)
{
    // The point is checked separately because point 6 of slot 0 would otherwise land on point 0 of
    // slot 1.
    if (digit < 0 || static_cast<size_t>(digit) >= digits.size() || segment < 0 || segment >= TERD7Slot::Count
        || point < 0 || point >= PointsPerSlot)
        return;
    digits[static_cast<size_t>(digit)][static_cast<size_t>(segment * PointsPerSlot + point)] = value;
}
