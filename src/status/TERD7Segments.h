#pragma once

#include <QPoint>
#include <array>
#include <vector>

// Geometry of one digit cell: 10 slots of 6 points. Slots 0..6 are the bars a..g
// (six-point polygons); slots 7..9 are the upper colon dot, the lower colon dot and
// the decimal point, of which only point 0 (the dot's top-left corner) is used.
using TERD7Segments = std::array<QPoint, 60>;
using TERD7Digits = std::vector<TERD7Segments>;

enum class TERD7SegmentShape {
    ssRectangle, // square-ended bars, square dots
    ssEdge,      // bevelled bars, round dots
};

namespace TERD7Slot {
constexpr int A = 0;
constexpr int B = 1;
constexpr int C = 2;
constexpr int D = 3;
constexpr int E = 4;
constexpr int F = 5;
constexpr int G = 6;
constexpr int UpperColon = 7;
constexpr int LowerColon = 8;
constexpr int DecimalPoint = 9;
constexpr int Count = 10;
constexpr int PointsPerSlot = 6;
} // namespace TERD7Slot

// Everything the cell geometry depends on.
struct TERD7Layout {
    int clientWidth = 0;
    int clientHeight = 0;
    int digitCount = 1;
    int space = 1;
    int thickness = 2;
    TERD7SegmentShape shape = TERD7SegmentShape::ssEdge;
};

// Computes every cell's points for the given client area. Cells are clientWidth /
// digitCount wide; the last `space` pixels of each cell and any remainder at the
// right end stay empty. A client narrower than digitCount gives zero-width cells
// (degenerate shapes, clipped when drawn), never an error.
TERD7Digits RecalculateDigits(const TERD7Layout &layout);

// One point of one slot of one cell. GetDigit expects valid indexes; SetDigit
// ignores any index out of range.
QPoint GetDigit(const TERD7Digits &digits, int digit, int segment, int point);
void SetDigit(TERD7Digits &digits, int digit, int segment, int point, QPoint value);
