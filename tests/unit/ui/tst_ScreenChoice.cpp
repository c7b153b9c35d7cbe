// Which monitor a window opens on, and where inside its work area.
#include "ui/ScreenChoice.h"

#include <QTest>

using ScreenChoice::Monitor;
using ScreenChoice::Spot;

namespace {

// Two monitors side by side: the left one with a 30-pixel panel at its top, the
// right one (primary unless a row says otherwise) taller, with a dock on its left.
const QList<Monitor> twoMonitors = {
    {QRect(0, 0, 1920, 1080), QRect(0, 30, 1920, 1050)},
    {QRect(1920, 0, 2560, 1440), QRect(1990, 0, 2490, 1440)},
};

} // namespace

class TestScreenChoice : public QObject {
    Q_OBJECT

private slots:
    void place_data()
    {
        QTest::addColumn<QList<Monitor>>("monitors");
        QTest::addColumn<int>("primary");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<bool>("followPointer");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("spot");
        QTest::addColumn<QRect>("expected");
        const int centre = int(Spot::Centre);
        const int corner = int(Spot::TopRight);
        const QSize alert(597, 380);

        QTest::newRow("pointer on the left one") << twoMonitors << 1 << QPoint(100, 500) << true << alert << centre
                                                 << QRect(661, 365, 597, 380);
        QTest::newRow("pointer on the right one") << twoMonitors << 0 << QPoint(3000, 1300) << true << alert << centre
                                                  << QRect(1990 + 946, 530, 597, 380);
        // The last pixel of the left monitor is still the left one.
        QTest::newRow("pointer on the edge") << twoMonitors << 1 << QPoint(1919, 0) << true << alert << centre
                                             << QRect(661, 365, 597, 380);
        QTest::newRow("primary whatever the pointer") << twoMonitors << 1 << QPoint(100, 500) << false << alert
                                                      << centre << QRect(1990 + 946, 530, 597, 380);
        // Below the left monitor, where the taller right one still goes on.
        QTest::newRow("pointer on no monitor") << twoMonitors << 1 << QPoint(500, 1200) << true << alert << centre
                                               << QRect(1990 + 946, 530, 597, 380);
        QTest::newRow("primary out of range") << twoMonitors << 5 << QPoint(-50, -50) << true << alert << centre
                                              << QRect(661, 365, 597, 380);
        // The corner keeps clear of the panel: inside the work area, not the monitor.
        QTest::newRow("corner below the panel") << twoMonitors << 1 << QPoint(10, 10) << true << QSize(320, 68)
                                                << corner << QRect(1920 - 320 - 5, 30 + 5, 320, 68);
        QTest::newRow("corner on the right one") << twoMonitors << 0 << QPoint(2000, 10) << true << QSize(298, 190)
                                                 << corner << QRect(1920 + 2560 - 298 - 5, 5, 298, 190);
        // Larger than the work area: it starts at the area's top-left, never above or left of it.
        QTest::newRow("larger than the area")
            << QList<Monitor>{{QRect(0, 0, 500, 300), QRect(0, 20, 500, 280)}} << 0 << QPoint(1, 1) << true << alert
            << centre << QRect(0, 20, 597, 380);
        QTest::newRow("no monitors") << QList<Monitor>{} << 0 << QPoint(1, 1) << true << alert << centre << QRect();
    }
    void place()
    {
        QFETCH(QList<Monitor>, monitors);
        QFETCH(int, primary);
        QFETCH(QPoint, pointer);
        QFETCH(bool, followPointer);
        QFETCH(QSize, size);
        QFETCH(int, spot);
        QFETCH(QRect, expected);
        const int inset = spot == int(Spot::TopRight) ? 5 : 0;
        QCOMPARE(ScreenChoice::place(monitors, primary, pointer, followPointer, size, Spot(spot), inset), expected);
    }
};


QTEST_GUILESS_MAIN(TestScreenChoice)
#include "tst_ScreenChoice.moc"
