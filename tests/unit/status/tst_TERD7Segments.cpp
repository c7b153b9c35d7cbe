/*
 * Checks the corner points from which the seven-segment digits are drawn. RecalculateDigits turns
 * a layout into a table of cells, each with ten slots: seven bars of six points, then two colon
 * dots and a decimal point of one point each. The tests compare that table with literal
 * coordinates for both bar shapes, check that the cells repeat evenly, and try sizes too small for
 * the text. The last test checks that writes through SetDigit stay within the table.
 */
#include "status/TERD7Segments.h"

#include <QList>
#include <QTest>

// Lets the shape travel through the test's data columns, which store their values as QVariant.
Q_DECLARE_METATYPE(TERD7SegmentShape)

// Points worked out by hand from the cell formulas for two layouts:
//  edge: 297 x 41, 10 cells (w 29), space 4, thickness 3, cell 1 -> L 29, R' 54, B 40, M 19
//  rect: 160 x 70, 6 cells (w 26), space 4, thickness 3, cell 0 -> L 0, R' 22, B 69, M 34
class TestTERD7Segments : public QObject {
    Q_OBJECT

private:
    // The values are width, height, number of cells, space, thickness and shape. Integer division
    // gives the cell width, 297 / 10 = 29, so cell 1 starts at 29 and its right side is 29 + 29 -
    // 4 = 54. A change here invalidates the points below.
    static TERD7Layout edgeLayout() { return {297, 41, 10, 4, 3, TERD7SegmentShape::ssEdge}; }
    static TERD7Layout rectLayout() { return {160, 70, 6, 4, 3, TERD7SegmentShape::ssRectangle}; }

private slots:
    void slotPoints_data()
    {
        QTest::addColumn<TERD7SegmentShape>("shape");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QList<QPoint>>("expected");
        const auto edge = TERD7SegmentShape::ssEdge;
        const auto rect = TERD7SegmentShape::ssRectangle;

        // The top bar starts one pixel inside the cell, from L + 1 = 30 to R' - 1 = 53, and its
        // lower side is shorter by the thickness of 3 at both ends: 33 to 50. Repeated points keep
        // six entries for a shape with four corners.
        QTest::newRow("edge a") << edge << 0 << QList<QPoint>{{30, 0}, {30, 0}, {53, 0}, {53, 0}, {50, 3}, {33, 3}};
        QTest::newRow("edge b") << edge << 1 << QList<QPoint>{{54, 1}, {54, 1}, {54, 18}, {54, 18}, {51, 16}, {51, 5}};
        QTest::newRow("edge c") << edge << 2 << QList<QPoint>{{54, 21}, {54, 21}, {54, 38}, {54, 38}, {51, 35}, {51, 25}};
        QTest::newRow("edge d") << edge << 3 << QList<QPoint>{{33, 37}, {33, 37}, {49, 36}, {49, 36}, {53, 40}, {30, 40}};
        QTest::newRow("edge e") << edge << 4 << QList<QPoint>{{32, 25}, {32, 25}, {32, 35}, {32, 35}, {29, 38}, {29, 22}};
        QTest::newRow("edge f") << edge << 5 << QList<QPoint>{{32, 5}, {32, 5}, {32, 16}, {32, 16}, {29, 18}, {29, 2}};
        // The middle bar is the only one of this shape with six different points, as it is pointed
        // at both ends.
        QTest::newRow("edge g") << edge << 6 << QList<QPoint>{{31, 20}, {32, 19}, {51, 19}, {52, 20}, {51, 22}, {32, 22}};
        QTest::newRow("edge upper colon") << edge << 7 << QList<QPoint>{{39, 8}};
        QTest::newRow("edge lower colon") << edge << 8 << QList<QPoint>{{39, 26}};
        QTest::newRow("edge decimal point") << edge << 9 << QList<QPoint>{{39, 34}};

        // The bar runs from 0 + 3 to 22 - 3 = 19, leaving the thickness free at each end, and is 3
        // pixels high.
        QTest::newRow("rect a") << rect << 0 << QList<QPoint>{{3, 1}, {3, 0}, {19, 0}, {19, 1}, {19, 3}, {3, 3}};
        QTest::newRow("rect b") << rect << 1 << QList<QPoint>{{21, 3}, {22, 3}, {22, 34}, {21, 34}, {19, 34}, {19, 3}};
        QTest::newRow("rect c") << rect << 2 << QList<QPoint>{{21, 37}, {22, 37}, {22, 66}, {21, 66}, {19, 66}, {19, 37}};
        QTest::newRow("rect d") << rect << 3 << QList<QPoint>{{3, 68}, {3, 66}, {19, 66}, {19, 68}, {19, 69}, {3, 69}};
        QTest::newRow("rect e") << rect << 4 << QList<QPoint>{{1, 37}, {3, 37}, {3, 66}, {1, 66}, {0, 66}, {0, 37}};
        QTest::newRow("rect f") << rect << 5 << QList<QPoint>{{1, 3}, {3, 3}, {3, 34}, {1, 34}, {0, 34}, {0, 3}};
        QTest::newRow("rect g") << rect << 6 << QList<QPoint>{{3, 35}, {3, 34}, {19, 34}, {19, 35}, {19, 37}, {3, 37}};
        QTest::newRow("rect upper colon") << rect << 7 << QList<QPoint>{{8, 15}};
        QTest::newRow("rect lower colon") << rect << 8 << QList<QPoint>{{8, 48}};
        QTest::newRow("rect decimal point") << rect << 9 << QList<QPoint>{{8, 63}};
    }

    void slotPoints()
    {
        QFETCH(TERD7SegmentShape, shape);
        QFETCH(int, slot);
        QFETCH(QList<QPoint>, expected);
        const bool edge = shape == TERD7SegmentShape::ssEdge;
        const TERD7Digits digits = RecalculateDigits(edge ? edgeLayout() : rectLayout());
        // Must match the cell for which the points were worked out. Cell 1 also shows that the
        // offset from the left is added, which cell 0 cannot show.
        const int cell = edge ? 1 : 0;
        // The row decides how many points are compared: six for a bar, one for a dot.
        for (int p = 0; p < expected.size(); ++p)
            QCOMPARE(GetDigit(digits, cell, slot, p), expected.at(p));
    }

    // Every cell is the first one shifted by i * (CW / DigitCount); the remainder of
    // the width stays empty at the right end.
    void cellsRepeatAcrossTheWidth()
    {
        const TERD7Layout layout{100, 40, 6, 4, 3, TERD7SegmentShape::ssEdge}; // w 16, 4 px left over
        const TERD7Digits digits = RecalculateDigits(layout);
        QCOMPARE(digits.size(), size_t(6));
        int rightmost = 0;
        for (int i = 0; i < 6; ++i) {
            for (int s = 0; s < 10; ++s) {
                const int points = s < 7 ? 6 : 1;
                for (int p = 0; p < points; ++p) {
                    // Going through all ten slots catches one that misses the cell offset, for
                    // example a dot that stays in the first cell.
                    QCOMPARE(GetDigit(digits, i, s, p), GetDigit(digits, 0, s, p) + QPoint(16 * i, 0));
                    rightmost = std::max(rightmost, GetDigit(digits, i, s, p).x());
                }
            }
        }
        // This gives 92. The last cell itself ends at 96, and the 4 pixels that remain of 100 are
        // never drawn on.
        QCOMPARE(rightmost, 5 * 16 + 16 - 4); // R' of the last cell, never the leftover pixels
    }

    void degenerateSizesStillGiveEveryCell()
    {
        // Six cells in 3 pixels get a width of 3 / 6 = 0, so even the last one starts at 0. The x
        // of 1 below is the usual inset of the top bar.
        const TERD7Digits narrow = RecalculateDigits({3, 10, 6, 4, 2, TERD7SegmentShape::ssEdge});
        QCOMPARE(narrow.size(), size_t(6));
        QCOMPARE(GetDigit(narrow, 5, 0, 0), QPoint(1, 0)); // zero-width cells all start at 0
        // A count of 0 still produces one cell, which also avoids a division by zero.
        QCOMPARE(RecalculateDigits({0, 0, 0, 1, 2, TERD7SegmentShape::ssRectangle}).size(), size_t(1));
    }

    void setDigitIgnoresIndexesOutOfRange_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<int>("segment");
        QTest::addColumn<int>("point");
        QTest::newRow("digit -1") << -1 << 0 << 0;
        // The table has two cells, so 0 and 1 are valid and 2 is the first index past the end.
        QTest::newRow("digit = count") << 2 << 0 << 0;
        QTest::newRow("segment 10") << 0 << 10 << 0;
        QTest::newRow("segment -1") << 0 << -1 << 0;
        QTest::newRow("point 6") << 0 << 0 << 6;
        // The other two indexes are valid here, so each index has to be checked separately.
        QTest::newRow("point -1") << 1 << 9 << -1;
    }

    void setDigitIgnoresIndexesOutOfRange()
    {
        QFETCH(int, digit);
        QFETCH(int, segment);
        QFETCH(int, point);
        TERD7Digits digits = RecalculateDigits({60, 20, 2, 1, 2, TERD7SegmentShape::ssEdge});
        const TERD7Digits before = digits;
        SetDigit(digits, digit, segment, point, {999, 999});
        // The whole table is compared, so a write that lands in a neighbouring slot is noticed as
        // well.
        QVERIFY(digits == before);

        // Slot 9 is a dot and has one computed point, yet it has room for six like the bars, so
        // point 5 can be written.
        SetDigit(digits, 1, 9, 5, {7, 8}); // the last valid index is written
        QCOMPARE(GetDigit(digits, 1, 9, 5), QPoint(7, 8));
    }
};

QTEST_GUILESS_MAIN(TestTERD7Segments)
#include "tst_TERD7Segments.moc"
