/*
 * Pins down the arithmetic of the status window: scaling to the screen, minute texts, LED
 * thickness, snapping to the work area, the corner placement, the covered check and the split into
 * rows. The functions under test take plain numbers and rectangles and return values, so no window
 * or application object is needed. Most tests pair a data function, which lists inputs and
 * expected results, with a function of the same name that runs once for each row. Many rows sit
 * directly on either side of a limit, so a change from "less than" to "at most" shows up.
 */
#include "status/StatusLayout.h"

#include <QTest>
#include <limits>

#include <limits>

using namespace StatusLayout;

class TestStatusLayout : public QObject {
    Q_OBJECT
private slots:
    void scaleDimension_data();
    void scaleDimension();
    void minutesText_data();
    void minutesText();
    void ledThickness_data();
    void ledThickness();
    void captionsThreshold();
    void snap_data();
    void snap();
    void snapNearIntegerLimits_data();
    void snapNearIntegerLimits();
    void bottomRightCorner();
    void covered_data();
    void covered();
    void coveredAcrossTheIntegerRange();
    void rows();
};

void TestStatusLayout::scaleDimension_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("ppi");
    QTest::addColumn<int>("expected");
    QTest::newRow("96 keeps 265") << 265 << 96 << 265;
    // The expected values follow x * ppi / 96, rounded to the nearest whole number: 265 * 144 / 96
    // = 397.5.
    QTest::newRow("144 width") << 265 << 144 << 398;   // 397.5 rounds up
    QTest::newRow("144 height") << 85 << 144 << 128;   // 127.5 rounds up
    QTest::newRow("144 margin") << 5 << 144 << 8;      // 7.5 rounds up
    // Halves round away from zero, so -7.5 becomes -8, the mirror image of the margin above.
    // Adding a half and rounding down would give -7.
    QTest::newRow("144 negative half") << -5 << 144 << -8;
    QTest::newRow("120 below half") << 3 << 120 << 4;  // 3.75
    // The product 1000000000 * 48 is 48000000000, far above the int limit of 2147483647, although
    // the result fits. The multiplication therefore needs a wider type than int.
    QTest::newRow("no 32-bit overflow") << 1000000000 << 48 << 500000000;
}

void TestStatusLayout::scaleDimension()
{
    QFETCH(int, x);
    QFETCH(int, ppi);
    QFETCH(int, expected);
    QCOMPARE(ScaleDimension(x, ppi), expected);
}

void TestStatusLayout::minutesText_data()
{
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QString>("expected");
    // Short numbers are filled with zeros to three digits, and longer ones are never cut.
    QTest::newRow("5") << qint64(5) << QStringLiteral("005");
    QTest::newRow("20") << qint64(20) << QStringLiteral("020");
    QTest::newRow("120") << qint64(120) << QStringLiteral("120");
    QTest::newRow("1234") << qint64(1234) << QStringLiteral("1234");
    // The minus sign does not count towards the three digits: -5 gives a sign and then 005.
    QTest::newRow("-5") << qint64(-5) << QStringLiteral("-005");
    QTest::newRow("-1234") << qint64(-1234) << QStringLiteral("-1234");
    // This value has no positive counterpart in qint64, so taking its absolute value before
    // formatting would overflow.
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << QStringLiteral("-9223372036854775808");
}

void TestStatusLayout::minutesText()
{
    QFETCH(qint64, minutes);
    QFETCH(QString, expected);
    QCOMPARE(StatusLayout::minutesText(minutes), expected);
}

void TestStatusLayout::ledThickness_data()
{
    QTest::addColumn<QSize>("led");
    QTest::addColumn<int>("expected");
    // The thickness is the smaller side divided by 20, with the fraction dropped: 59 / 20 gives 2
    // and 60 / 20 gives 3.
    QTest::newRow("59 high") << QSize(200, 59) << 2;
    QTest::newRow("60 high") << QSize(200, 60) << 3;
    // Here the width is the smaller side: 50 / 20 gives 2, where the height of 100 would give 5.
    QTest::newRow("50 wide counts") << QSize(50, 100) << 2;
    // A side of 5 would give 0 and an invisible LED, so it counts as 20 and gives 1.
    QTest::newRow("tiny raised to 20") << QSize(5, 5) << 1;
    QTest::newRow("80") << QSize(300, 80) << 4;
}

void TestStatusLayout::ledThickness()
{
    QFETCH(QSize, led);
    QFETCH(int, expected);
    QCOMPARE(StatusLayout::ledThickness(led), expected);
}

void TestStatusLayout::captionsThreshold()
{
    // At 96 ppi the captions need a client width of at least 197. At 144 ppi that becomes 197 *
    // 144 / 96 = 295.5, rounded up to 296, which is why 295 is one short. The second argument
    // stays 97 in all four calls.
    QVERIFY(captionsVisible(197, 97, 96));
    QVERIFY(!captionsVisible(196, 97, 96));
    // The threshold scales with the screen.
    QVERIFY(captionsVisible(296, 97, 144));
    QVERIFY(!captionsVisible(295, 97, 144));
}

void TestStatusLayout::snap_data()
{
    const QRect work(0, 0, 1000, 700);
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("expected");
    // A window snaps when its edge is less than 10 pixels from the edge of the work area, on
    // either side of it: 9 and -9 both move to 0, while 10 stays.
    QTest::newRow("left 9") << QRect(9, 300, 200, 80) << QPoint(0, 300);
    QTest::newRow("left 10") << QRect(10, 300, 200, 80) << QPoint(10, 300);
    QTest::newRow("left -9 (beyond)") << QRect(-9, 300, 200, 80) << QPoint(0, 300);
    QTest::newRow("top 9") << QRect(300, 9, 200, 80) << QPoint(300, 0);
    QTest::newRow("top 10") << QRect(300, 10, 200, 80) << QPoint(300, 10);
    // The window starts at 791 and ends at 991, which leaves a gap of 9. Snapping puts it at 1000
    // - 200 = 800.
    QTest::newRow("right 9") << QRect(1000 - 200 - 9, 300, 200, 80) << QPoint(800, 300);
    QTest::newRow("right 10") << QRect(1000 - 200 - 10, 300, 200, 80) << QPoint(790, 300);
    QTest::newRow("bottom 9") << QRect(300, 700 - 80 - 9, 200, 80) << QPoint(300, 620);
    QTest::newRow("bottom 10") << QRect(300, 700 - 80 - 10, 200, 80) << QPoint(300, 610);
    // Both directions snap in one call. The window reaches 1005 and 705, 5 pixels beyond the right
    // and bottom edges, and is pulled back to 800 and 620.
    QTest::newRow("corner, past both edges") << QRect(805, 625, 200, 80) << QPoint(800, 620);
    // Nearly as wide as the work area: right is checked after left and wins.
    QTest::newRow("right after left") << QRect(5, 300, 992, 80) << QPoint(8, 300);
}

void TestStatusLayout::snap()
{
    QFETCH(QRect, window);
    QFETCH(QPoint, expected);
    const QRect snapped = snapToWorkArea(window, QRect(0, 0, 1000, 700));
    QCOMPARE(snapped.topLeft(), expected);
    // Snapping moves the window and must never resize it.
    QCOMPARE(snapped.size(), window.size());
    // A work area that does not start at the origin (a second monitor, a top panel).
    const QRect shifted = snapToWorkArea(window.translated(1920, 24), QRect(1920, 24, 1000, 700));
    // With window and work area moved by the same offset, the result must move by it too. Code
    // that measured from 0 instead of the work area's own edges would fail here.
    QCOMPARE(shifted.topLeft(), expected + QPoint(1920, 24));
}

void TestStatusLayout::snapNearIntegerLimits_data()
{
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    const QRect work(0, 0, 1000, 700);
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QRect>("expected");
    // Far from every edge: nothing moves, and nothing overflows on the way.
    QTest::newRow("left at max") << QRect(QPoint(max - 199, 0), QPoint(max, 79)) << work
                                 << QRect(QPoint(max - 199, 0), QPoint(max, 79));
    QTest::newRow("left at min") << QRect(QPoint(min, min), QPoint(min + 199, min + 79)) << work
                                 << QRect(QPoint(min, min), QPoint(min + 199, min + 79));
    // The width here is 2^32, which no int can hold, so any step that goes through width() or
    // height() would overflow.
    QTest::newRow("spanning the range") << QRect(QPoint(min, min), QPoint(max, max)) << work
                                        << QRect(QPoint(min, min), QPoint(max, max));
    // A work area at the far end still snaps exactly.
    const QRect farWork(QPoint(max - 999, 0), QPoint(max, 699));
    // The window ends 5 pixels before max and starts 5 below the top, so it moves by 5 in each
    // direction: right to end exactly on max, and up to 0.
    QTest::newRow("work area at max") << QRect(QPoint(max - 204, 5), QPoint(max - 5, 84)) << farWork
                                      << QRect(QPoint(max - 199, 0), QPoint(max, 79));
}

void TestStatusLayout::snapNearIntegerLimits()
{
    QFETCH(QRect, window);
    QFETCH(QRect, workArea);
    QFETCH(QRect, expected);
    const QRect snapped = snapToWorkArea(window, workArea);
    // Corners are compared instead of sizes because the size of the row spanning the whole range
    // does not fit in an int.
    QCOMPARE(snapped.topLeft(), expected.topLeft());
    QCOMPARE(snapped.bottomRight(), expected.bottomRight());
}

void TestStatusLayout::bottomRightCorner()
{
    // Measured inside the work area: a panel on the left or the top moves its origin.
    QCOMPARE(bottomRightPlace(QRect(0, 0, 1280, 776), QSize(265, 85)), QPoint(1015, 691));
    // The origin counts: 48 + 1232 - 265 = 1015 across and 24 + 776 - 85 = 715 down. Leaving it
    // out would give 967 and 691.
    QCOMPARE(bottomRightPlace(QRect(48, 24, 1232, 776), QSize(265, 85)), QPoint(1015, 715));
    QCOMPARE(bottomRightPlace(QRect(1280, 0, 1920, 1080), QSize(265, 85)), QPoint(2935, 995));
}

void TestStatusLayout::covered_data()
{
    // Must be the same rectangle that covered() passes in, since the rows are laid out around it.
    // It takes up x 100 to 299 and y 100 to 179.
    const QRect own(100, 100, 200, 80);
    QTest::addColumn<QList<QRect>>("covers");
    QTest::addColumn<bool>("expected");
    QTest::newRow("nothing above") << QList<QRect>{} << false;
    QTest::newRow("one larger window") << QList<QRect>{QRect(0, 0, 500, 500)} << true;
    QTest::newRow("exactly") << QList<QRect>{own} << true;
    // Only the bottom line, y 179, is left free, and that is enough to count as visible.
    QTest::newRow("one pixel short") << QList<QRect>{QRect(100, 100, 200, 79)} << false;
    // Neither window covers the area alone. They meet between x 199 and 200, so the check has to
    // combine them.
    QTest::newRow("two halves") << QList<QRect>{QRect(0, 0, 200, 500), QRect(200, 0, 300, 500)} << true;
    QTest::newRow("four quarters") << QList<QRect>{QRect(100, 100, 100, 40), QRect(200, 100, 100, 40),
                                                   QRect(100, 140, 100, 40), QRect(200, 140, 100, 40)}
                                   << true;
    // The four bars cover the whole border and leave x 150 to 249, y 130 to 149 free. Testing only
    // corners or edges would wrongly report it as covered.
    QTest::newRow("hole in the middle") << QList<QRect>{QRect(100, 100, 200, 30), QRect(100, 150, 200, 30),
                                                        QRect(100, 100, 50, 80), QRect(250, 100, 50, 80)}
                                        << false;
    // The cover starts at x 300, directly after the last column at 299: touching is not
    // overlapping.
    QTest::newRow("beside it") << QList<QRect>{QRect(300, 100, 200, 80)} << false;
}

void TestStatusLayout::covered()
{
    QFETCH(QList<QRect>, covers);
    QFETCH(bool, expected);
    QCOMPARE(isFullyCovered(QRect(100, 100, 200, 80), covers), expected);
}

void TestStatusLayout::coveredAcrossTheIntegerRange()
{
    // The uncovered pieces around a screen-sized cover reach the integer limits.
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    const QRect everything(QPoint(min, min), QPoint(max, max));
    // Parts of the range remain on all four sides of the cover, so the answer is no. Their widths
    // can exceed an int, which makes this a check on the arithmetic as well.
    QVERIFY(!isFullyCovered(everything, {QRect(0, 0, 1280, 800)}));
}

void TestStatusLayout::rows()
{
    // One row fills the client; two rows halve it with the strip between them.
    const Geometry one = layout(QSize(265, 85), false, true, 97, 5);
    QCOMPARE(one.row1, QRect(0, 0, 265, 85));
    QVERIFY(one.row2.isEmpty());
    QCOMPARE(one.inRow1.label, QRect(0, 0, 97, 85));
    // The label takes 97 of the 265 pixels and leaves 168 for the panel.
    QCOMPARE(one.inRow1.ledPanel, QRect(97, 0, 168, 85));
    // The LED's position is relative to its panel, hence 5 and not 102. A margin of 5 on both
    // sides leaves 168 - 10 = 158 by 85 - 10 = 75.
    QCOMPARE(one.inRow1.led, QRect(5, 5, 158, 75));

    const Geometry two = layout(QSize(265, 85), true, true, 97, 5);
    // The heights must add up to the client: 42 + 2 + 41 = 85. The strip leaves 83, an odd number,
    // and the spare pixel goes to the first row.
    QCOMPARE(two.row1, QRect(0, 0, 265, 42));
    QCOMPARE(two.strip, QRect(0, 42, 265, 2));
    QCOMPARE(two.row2, QRect(0, 44, 265, 41));
    // Positions inside the second row start again at its own top, so y is 5 although the row
    // begins at 44. The height is 41 - 10 = 31.
    QCOMPARE(two.inRow2.led, QRect(5, 5, 158, 31));

    // Hidden captions leave the whole row to the LED.
    const Geometry narrow = layout(QSize(150, 85), false, false, 97, 5);
    QVERIFY(narrow.inRow1.label.isEmpty());
    QCOMPARE(narrow.inRow1.ledPanel, QRect(0, 0, 150, 85));

    // Too small for the margins: nothing negative.
    const Geometry tiny = layout(QSize(8, 3), true, false, 97, 5);
    QVERIFY(tiny.inRow1.led.width() >= 0 && tiny.inRow1.led.height() >= 0);
    QVERIFY(tiny.row2.height() >= 0);
}

QTEST_APPLESS_MAIN(TestStatusLayout)
#include "tst_StatusLayout.moc"
