#include "app/WindowPlacement.h"
#include "status/WindowFit.h"

#include <QTest>

#include <limits>

namespace {

constexpr int Max = std::numeric_limits<int>::max();
constexpr int Min = std::numeric_limits<int>::min();
const QRect Plain(0, 0, 1280, 776);      // one screen, panel at the bottom
const QRect LeftTop(48, 24, 1232, 776);  // panels on the left and at the top
const QRect Second(1280, 0, 1024, 768);  // a second screen on the right

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void shownFrame_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QRect>("expected");
        const QList<QRect> one{Plain};
        const QList<QRect> two{Plain, Second};
        QTest::newRow("inside stays") << QRect(500, 400, 265, 85) << one << QRect(500, 400, 265, 85);
        QTest::newRow("flush in the corner stays") << QRect(1015, 691, 265, 85) << one << QRect(1015, 691, 265, 85);
        // Every edge pulls the frame back, not only the right and the bottom.
        QTest::newRow("100 inside the right") << QRect(1180, 400, 265, 85) << one << QRect(1015, 400, 265, 85);
        QTest::newRow("below") << QRect(500, 750, 265, 85) << one << QRect(500, 691, 265, 85);
        QTest::newRow("off left") << QRect(-5000, 400, 265, 85) << one << QRect(0, 400, 265, 85);
        QTest::newRow("above") << QRect(500, -60, 265, 85) << one << QRect(500, 0, 265, 85);
        QTest::newRow("above the left panel") << QRect(10, 0, 265, 85) << QList<QRect>{LeftTop}
                                              << QRect(48, 24, 265, 85);
        QTest::newRow("beyond right and bottom: primary corner")
            << QRect(9000, 9000, 265, 85) << QList<QRect>{LeftTop} << QRect(1015, 715, 265, 85);
        // Larger than the work area: cut to it.
        QTest::newRow("taller than the screen") << QRect(100, -10, 265, 5000) << one << QRect(100, 0, 265, 776);
        QTest::newRow("no height") << QRect(300, 9000, 265, 0) << one << QRect(300, 776, 265, 0);
        // With two screens a frame goes to the one it overlaps most.
        QTest::newRow("inside the second screen") << QRect(1500, 300, 265, 85) << two << QRect(1500, 300, 265, 85);
        QTest::newRow("across both, mostly second") << QRect(1200, 300, 265, 85) << two << QRect(1280, 300, 265, 85);
        QTest::newRow("below the second") << QRect(2000, 760, 265, 85) << two << QRect(2000, 683, 265, 85);
        // Places read from a hand-edited file, at the integer limits.
        QTest::newRow("at the maximum") << QRect(QPoint(Max - 264, Max - 84), QPoint(Max, Max)) << one
                                        << QRect(1015, 691, 265, 85);
        QTest::newRow("at the minimum") << QRect(QPoint(Min, Min), QPoint(Min + 264, Min + 84)) << one
                                        << QRect(0, 0, 265, 85);
        QTest::newRow("spanning every integer") << QRect(QPoint(Min, Min), QPoint(Max, Max)) << one << Plain;
    }

    void shownFrame()
    {
        QFETCH(QRect, frame);
        QFETCH(QList<QRect>, areas);
        QFETCH(QRect, expected);
        QCOMPARE(WindowPlacement::shownFrame(frame, areas, areas.first()), expected);
    }

    // Where start-up asks for the default place again once the window is on the
    // screen: requested is what it asked, landed what the window covers.
    void cornerAfterLanding_data()
    {
        QTest::addColumn<QPoint>("requested");
        QTest::addColumn<QRect>("landed");
        QTest::addColumn<bool>("fitX");
        QTest::addColumn<bool>("fitY");
        QTest::addColumn<QPoint>("expected");
        // A manager that frames the window and says so: the frame is larger.
        QTest::newRow("known frame") << QPoint(1015, 691) << QRect(1015, 691, 267, 108) << true << true
                                     << QPoint(1013, 668);
        // A manager that adds a 27 px title bar above without telling: only the
        // client area is known, and it landed 27 px lower than asked.
        QTest::newRow("unknown title bar") << QPoint(1015, 691) << QRect(1015, 718, 265, 85) << true << true
                                           << QPoint(1015, 664);
        QTest::newRow("landed as asked") << QPoint(1015, 691) << QRect(1015, 691, 265, 85) << true << true
                                         << QPoint(1015, 691);
        // An axis read from the file is the user's: it stays.
        QTest::newRow("stored left kept") << QPoint(40, 691) << QRect(40, 718, 265, 85) << false << true
                                          << QPoint(40, 664);
        QTest::newRow("stored top kept") << QPoint(1015, 5) << QRect(1015, 32, 265, 85) << true << false
                                         << QPoint(1015, 5);
        QTest::newRow("clamped at the limits") << QPoint(Min, Max) << QRect(QPoint(Max - 10, Min), QPoint(Max, Min + 9))
                                               << true << true << QPoint(Min, Max);
    }

    void cornerAfterLanding()
    {
        QFETCH(QPoint, requested);
        QFETCH(QRect, landed);
        QFETCH(bool, fitX);
        QFETCH(bool, fitY);
        QFETCH(QPoint, expected);
        QCOMPARE(WindowFit::cornerAfterLanding(requested, landed, Plain, fitX, fitY), expected);
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
