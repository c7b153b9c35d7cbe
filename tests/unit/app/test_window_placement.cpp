#include "app/WindowPlacement.h"

#include <QTest>

#include <limits>

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void shownPlace_data()
    {
        constexpr int max = std::numeric_limits<int>::max();
        const QRect plain(0, 0, 1280, 776);      // panel at the bottom
        const QRect leftTop(48, 24, 1232, 776);  // panels on the left and at the top
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("work");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("on screen stays") << QRect(500, 400, 265, 85) << plain << QPoint(500, 400);
        QTest::newRow("100 inside stays") << QRect(1180, 400, 265, 85) << plain << QPoint(1180, 400);
        QTest::newRow("50 inside moves") << QRect(1230, 400, 265, 85) << plain << QPoint(1015, 400);
        QTest::newRow("below moves up") << QRect(500, 750, 265, 85) << plain << QPoint(500, 691);
        QTest::newRow("off left stays") << QRect(-5000, 400, 265, 85) << plain << QPoint(-5000, 400);
        // The same corner as the default place, whatever the panels.
        QTest::newRow("panels left and top") << QRect(1230, 790, 265, 85) << leftTop << QPoint(1015, 715);
        QTest::newRow("at the integer limit") << QRect(QPoint(max - 264, max - 84), QPoint(max, max)) << plain
                                              << QPoint(1015, 691);
    }

    void shownPlace()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, work);
        QFETCH(QPoint, expected);
        QCOMPARE(WindowPlacement::shownPlace(frame, QRect(0, 0, 1280, 800), work), expected);
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
